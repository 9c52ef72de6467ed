#include "storage/list_reading.h"

#include "encoding/utf8.h"
#include "estimate/formats/document.h"
#include "estimate/formats/list_csv.h"
#include "estimate/list/list_limits.h"
#include "storage/file_reason.h"
#include "storage/read_file.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <optional>

namespace storage {
namespace {

constexpr qint64 ReadPiece = qint64{1} << 16;

ListReading Unread(std::string error) {
    ListReading reading;
    reading.error = std::move(error);
    reading.unread = true;
    return reading;
}

// Opens the file and checks its size; the reason when it cannot be read.
std::optional<std::string> Open(QFile& file, std::uint64_t limit) {
    if (const auto why = OpenForReading(file))
        return why;
    if (const auto size = static_cast<std::uint64_t>(file.size()); size > limit)
        return estimate::TooLargeFileText(limit);
    return std::nullopt;
}

// Hands a reader the device's pieces. A reader takes an empty piece for the
// end of its input, so a failed read or a stop ends it too: the failure is
// kept, and whatever the reader made of the bytes before it is then dropped.
class Pieces {
public:
    Pieces(QIODevice& device, const ReadingProgress& progress)
        : device_(device), progress_(progress),
          total_(static_cast<std::uint64_t>(std::max<qint64>(device.size(), 0))) {}

    std::string_view operator()() {
        if (stopped() || failure_)
            return {};
        errno = 0;
        const qint64 read = device_.read(piece_->data(), ReadPiece);
        if (read < 0) {
            const int error = errno;
            const auto* file = qobject_cast<const QFileDevice*>(&device_);
            failure_ = FileReason(error, file ? file->error() : QFileDevice::ReadError);
        }
        if (read <= 0)
            return {};
        done_ += static_cast<std::uint64_t>(read);
        return {piece_->data(), static_cast<std::size_t>(read)};
    }

    // Whether the progress said stop, asked again each time: a stop that
    // comes after the last piece still counts.
    bool stopped() {
        if (!stopped_)
            stopped_ = !progress_(done_, total_);
        return stopped_;
    }
    // Why the device failed to read, in Russian.
    const std::optional<std::string>& failure() const { return failure_; }

private:
    QIODevice& device_;
    const ReadingProgress& progress_;
    const std::uint64_t total_;
    std::uint64_t done_ = 0;
    bool stopped_ = false;
    std::unique_ptr<std::array<char, ReadPiece>> piece_ =
        std::make_unique<std::array<char, ReadPiece>>();
    std::optional<std::string> failure_;
};

} // namespace

ListReading ReadCsv(QIODevice& device, std::size_t room, const ReadingProgress& progress) {
    Pieces pieces(device, progress);
    estimate::CsvImport import =
        estimate::ImportCsv(estimate::csv::Reader([&] { return pieces(); }), room);
    if (pieces.stopped()) {
        ListReading reading;
        reading.cancelled = true;
        return reading;
    }
    if (pieces.failure())
        return Unread(*pieces.failure());
    ListReading reading;
    if (import.error)
        reading.error = estimate::ImportErrorText(*import.error);
    else
        reading.summary = estimate::ImportSummary(import);
    reading.document.rows = std::move(import.rows);
    return reading;
}

ListReading ReadCsvFile(const QString& path, std::size_t room, const ReadingProgress& progress) {
    QFile file(path);
    if (const auto why = Open(file, estimate::MaxCsvBytes))
        return Unread(*why);
    return ReadCsv(file, room, progress);
}

ListReading ReadDocument(QIODevice& device, std::size_t room, const ReadingProgress& progress) {
    Pieces pieces(device, progress);
    estimate::DocumentReading document = estimate::ReadDocument([&] { return pieces(); }, room);
    ListReading reading;
    if (pieces.stopped()) {
        reading.cancelled = true;
        return reading;
    }
    if (pieces.failure())
        return Unread(*pieces.failure());
    reading.document = std::move(document.document);
    reading.error = std::move(document.error);
    reading.newer = document.newer;
    return reading;
}

ListReading ReadDocumentFile(const QString& path, std::size_t room,
                             const ReadingProgress& progress) {
    if (!QFileInfo::exists(path))
        return {};
    QFile file(path);
    if (const auto why = Open(file, estimate::MaxDocumentBytes))
        return Unread("Не удалось прочитать " + encoding::ToUtf8(path) + ": " + *why);
    ListReading reading = ReadDocument(file, room, progress);
    if (reading.unread)
        reading.error = "Не удалось прочитать " + encoding::ToUtf8(path) + ": " + reading.error;
    return reading;
}

} // namespace storage
