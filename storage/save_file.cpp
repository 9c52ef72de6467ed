#include "storage/save_file.h"

#include "encoding/utf8.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace storage {
namespace {

std::string Failure(const QString& path, const QString& why) {
    return "Не удалось записать файл " + encoding::ToUtf8(path) + ": " + encoding::ToUtf8(why);
}

} // namespace

std::optional<std::string> SaveFile(const QString& path,
                                    const std::function<bool(QIODevice&)>& write, Folder folder) {
    const QString folderPath = QFileInfo(path).absolutePath();
    if (folder == Folder::IsMade && !QDir().mkpath(folderPath))
        return Failure(path, QStringLiteral("не удалось создать папку ") + folderPath);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Failure(path, file.errorString());
    if (!write(file)) {
        const QString why = file.errorString();
        file.cancelWriting();
        return Failure(path, why);
    }
    if (!file.commit())
        return Failure(path, file.errorString());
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

} // namespace storage
