#include "storage/kept_document.h"

#include "calc/count_text.h"
#include "encoding/utf8.h"
#include "storage/save_file.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace storage {
namespace {

// A name beside the file that no file has yet.
QString SetAsideName(const QString& path, const QDateTime& now) {
    const QString base = path + QStringLiteral(".damaged-") + now.toString("yyyyMMdd-HHmmss");
    QString name = base;
    for (std::size_t copy = 2; QFileInfo::exists(name); ++copy)
        name = base + QChar('-') + encoding::FromUtf8(calc::TextFromCount(copy));
    return name;
}

std::string Utf8(const QString& text) {
    return encoding::ToUtf8(text);
}

} // namespace

QString KeptDocumentPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/smeta.json");
}

std::optional<std::string> SaveDocument(const QString& path, const estimate::HeldDocument& document,
                                        std::uint64_t limit) {
    const std::string bytes = estimate::DocumentBytes(document);
    if (bytes.size() > limit)
        return "Не удалось записать файл " + Utf8(path) + ": смета больше предела в " +
               calc::TextFromCount(static_cast<std::size_t>(limit >> 20)) +
               " МБ, такой файл программа не прочтёт; прежний файл оставлен как есть";
    return SaveFile(path, bytes, Folder::IsMade);
}

KeptDocument LoadKeptDocument(const QString& path, const ReadingProgress& progress,
                              const QDateTime& now) {
    ListReading reading = ReadDocumentFile(path, estimate::MaxListRows, progress);
    KeptDocument kept;
    if (reading.ok()) {
        kept.document = std::move(reading.document);
        return kept;
    }
    if (reading.cancelled)
        reading.error = "Чтение сметы прервано";
    // A newer program's document, a folder or a FIFO is no damaged file of
    // this program's, nor is a file read only in part, one the system failed
    // to read or one past the size limit: it stays where it is, and the list
    // is not saved over it.
    if (reading.newer || reading.cancelled || reading.unread || !QFileInfo(path).isFile()) {
        kept.saveAllowed = false;
        kept.message = reading.error + ". Файл " + Utf8(path) +
                       " оставлен как есть; смета начата заново и не будет сохраняться поверх него";
        return kept;
    }
    const QString aside = SetAsideName(path, now);
    if (!QFile::rename(path, aside)) {
        kept.saveAllowed = false;
        kept.message =
            reading.error + ". Файл " + Utf8(path) +
            " не удалось отложить; смета начата заново и не будет сохраняться поверх него";
        return kept;
    }
    kept.setAsidePath = aside;
    kept.message = reading.error + ". Файл отложен как " + Utf8(aside) + "; смета начата заново";
    return kept;
}

} // namespace storage
