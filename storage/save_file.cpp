#include "storage/save_file.h"

#include "encoding/utf8.h"
#include "storage/file_reason.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <csignal>

namespace storage {
namespace {

std::string Failure(const QString& path, const std::string& why) {
    return "Не удалось записать файл " + encoding::ToUtf8(path) + ": " + why;
}

// errno is read at once, before anything else can change it.
std::string Why(const QSaveFile& file) {
    const int error = errno;
    return FileReason(error, file.error());
}

} // namespace

std::optional<std::string> SaveFile(const QString& path,
                                    const std::function<bool(QIODevice&)>& write, Folder folder) {
    const QString folderPath = QFileInfo(path).absolutePath();
    if (folder == Folder::IsMade && !QDir().mkpath(folderPath))
        return Failure(path, "не удалось создать папку " + encoding::ToUtf8(folderPath));
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return Failure(path, Why(file));
    errno = 0;
    // A short text waits in the device's buffer, and QSaveFile commits even
    // when writing it out at the end fails: it is flushed, and checked, first.
    if (!write(file) || !file.flush()) {
        const std::string why = Why(file);
        file.cancelWriting();
        return Failure(path, why);
    }
    errno = 0;
    if (!file.commit())
        return Failure(path, Why(file));
    return std::nullopt;
}

std::optional<std::string> SaveFile(const QString& path, std::string_view bytes, Folder folder) {
    return SaveFile(
        path,
        [bytes](QIODevice& file) {
            return file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
                   static_cast<qint64>(bytes.size());
        },
        folder);
}

void FailWritesPastTheSizeLimit() {
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace storage
