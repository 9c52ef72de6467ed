#include "storage/list_reading.h"

#include "calc/count_text.h"
#include "encoding/utf8.h"
#include "estimate/document.h"
#include "estimate/list_csv.h"
#include "estimate/list_limits.h"
#include "storage/read_file.h"

#include <QFile>
#include <QFileInfo>
#include <array>

namespace storage {
namespace {

constexpr qint64 ReadPiece = qint64{1} << 16;

ListReading Refused(std::string error) {
    ListReading reading;
    reading.error = std::move(error);
    return reading;
}

// Opens the file and checks its size; the reason when it cannot be read.
std::optional<std::string> Open(QFile& file, std::uint64_t limit, ReadingProgress& progress) {
    if (const auto why = OpenForReading(file))
        return why;
    const auto size = static_cast<std::uint64_t>(file.size());
    if (size > limit)
        return estimate::TooLargeFileText(limit);
    progress.start(size);
    return std::nullopt;
}

// Reads the file's next piece into `piece`; nothing at its end, at a fault
// and once the reading is asked to stop.
std::string_view NextPiece(QFile& file, std::array<char, ReadPiece>& piece,
                           ReadingProgress& progress) {
    if (progress.cancelled())
        return {};
    const qint64 read = file.read(piece.data(), ReadPiece);
    if (read <= 0)
        return {};
    progress.advance(static_cast<std::uint64_t>(read));
    return {piece.data(), static_cast<std::size_t>(read)};
}

} // namespace

ListReading ReadCsvFile(const QString& path, std::size_t room, ReadingProgress& progress) {
    QFile file(path);
    if (const auto why = Open(file, estimate::MaxCsvBytes, progress))
        return Refused(*why);
    auto piece = std::make_unique<std::array<char, ReadPiece>>();
    estimate::CsvImport import = estimate::ImportCsv(
        estimate::csv::Reader([&] { return NextPiece(file, *piece, progress); }), room);
    ListReading reading;
    if (progress.cancelled())
        reading.cancelled = true;
    else if (import.error)
        reading.error =
            "строка " + calc::TextFromCount(import.error->line) + ": " + import.error->message;
    else
        reading.summary = estimate::ImportSummary(import);
    reading.rows = std::move(import.rows);
    return reading;
}

ListReading ReadDocumentFile(const QString& path, std::size_t room, ReadingProgress& progress) {
    if (!QFileInfo::exists(path))
        return {};
    QFile file(path);
    if (const auto why = Open(file, estimate::MaxDocumentBytes, progress))
        return Refused("Не удалось прочитать " + encoding::ToUtf8(path) + ": " + *why);
    auto piece = std::make_unique<std::array<char, ReadPiece>>();
    estimate::DocumentReading document =
        estimate::ReadDocument([&] { return NextPiece(file, *piece, progress); }, room);
    ListReading reading;
    if (progress.cancelled()) {
        reading.cancelled = true;
        return reading;
    }
    reading.rows = std::move(document.rows);
    reading.offer = std::move(document.offer);
    reading.cut = std::move(document.cut);
    reading.error = std::move(document.error);
    reading.newer = document.newer;
    return reading;
}

} // namespace storage
