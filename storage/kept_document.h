#pragma once

// The list's documents on disk. The file the list is kept in between runs is
// set aside under a new name when it cannot be read, so that the user's data
// is never overwritten by an empty list; a document the user opens by name is
// only read.

#include "estimate/formats/document.h"
#include "estimate/list/list_limits.h"
#include "storage/list_reading.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace storage {

// Where the list is kept between runs: smeta.json in the user's data folder
// (QStandardPaths::AppDataLocation).
QString KeptDocumentPath();

// Nothing when saved; otherwise why not, in Russian. A document of more than
// `limit` bytes is not written, and the old file stays: the program would
// refuse to read it back (estimate::MaxDocumentBytes).
std::optional<std::string> SaveDocument(const QString& path, const estimate::HeldDocument& document,
                                        std::uint64_t limit = estimate::MaxDocumentBytes);

struct KeptDocument {
    estimate::ListDocument document;
    // Where an unreadable file now lies, and what the user is told; both
    // empty when the file was read or missing.
    QString setAsidePath;
    std::string message;
    // False when the unreadable file could not be moved: saving would
    // overwrite it.
    bool saveAllowed = true;
};

// Reads the kept list; an unreadable file is renamed aside
// ("smeta.json.damaged-20240131-154502") and the list starts empty. A reading
// stopped through `progress` leaves the file as it is, and the list empty and
// not saved over it. Runs in a thread of its own, as list_reading.h does.
KeptDocument LoadKeptDocument(const QString& path, const ReadingProgress& progress,
                              const QDateTime& now = QDateTime::currentDateTime());

} // namespace storage
