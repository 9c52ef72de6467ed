/*
 * Checks the path's type before opening it, so a missing file, a folder or a FIFO is refused with
 * its own reason.
 */
#include "storage/read_file.h"

#include "storage/file_reason.h"

#include <QFileInfo>
#include <cerrno>

namespace storage {

std::optional<std::string> OpenForReading(QFile& file) {
    const QFileInfo info(file.fileName());
    if (!info.exists())
        return "файла нет";
    if (info.isDir())
        return "это папка, а не файл";
    if (!info.isFile())
        return "это не обычный файл";
    // Cleared first, so that a failed open reports the errno of this call, never one left from
    // before.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        const int error = errno;
        return FileReason(error, file.error());
    }
    return std::nullopt;
}

} // namespace storage
