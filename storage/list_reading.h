#pragma once

// Reading a list's file in a thread of its own while the window goes on
// answering: the reading says how far it is and stops when asked, through a
// ReadingProgress the window gives it. A file past the list's limits
// (estimate/list/list_limits.h) is refused by its size before it is read.

#include "estimate/formats/list_document.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QIODevice;

namespace storage {

// Told how many bytes of the file's total are read, says whether to go on: a
// reading stopped so gives nothing.
using ReadingProgress = std::function<bool(std::uint64_t done, std::uint64_t total)>;

struct ListReading {
    // A CSV file's rows with the default offer and cut settings.
    estimate::ListDocument document;
    std::string error;      // Russian, for "Файл … не прочитан: "; empty when read
    bool newer = false;     // a newer program's document: see DocumentReading
    bool cancelled = false; // stopped when asked: no rows, no error
    std::string summary;    // what an import adds, in Russian (estimate::ImportSummary)
    // The file was not read to its end: the system refused or failed to read
    // it, or it is past the limits. Its bytes say nothing of whether it is a
    // list, and it has no rows.
    bool unread = false;
    bool ok() const { return error.empty() && !cancelled; }
};

// The rows of a CSV file, at most `room` of them.
ListReading ReadCsvFile(const QString& path, std::size_t room, const ReadingProgress& progress);
// The same from a device open for reading. A failed read is an error with
// the system's reason, never the end of the list.
ListReading ReadCsv(QIODevice& device, std::size_t room, const ReadingProgress& progress);

// The rows of a list's document, at most `room` of them; a missing file reads
// as an empty list.
ListReading ReadDocumentFile(const QString& path, std::size_t room,
                             const ReadingProgress& progress);
// The same from a device open for reading; a failed read is an error.
ListReading ReadDocument(QIODevice& device, std::size_t room, const ReadingProgress& progress);

} // namespace storage
