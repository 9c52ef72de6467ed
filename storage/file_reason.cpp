#include "storage/file_reason.h"

#include "calc/count_text.h"

#include <array>
#include <cerrno>

namespace storage {
namespace {

struct ErrorReason {
    int error;
    const char* reason;
};

constexpr std::array ErrorReasons = {
    ErrorReason{EACCES, "нет прав доступа"},
    ErrorReason{EPERM, "нет прав доступа"},
    ErrorReason{EROFS, "диск доступен только для чтения"},
    ErrorReason{ENOSPC, "диск заполнен"},
    ErrorReason{EDQUOT, "исчерпана квота на диске"},
    ErrorReason{EFBIG, "файл больше, чем позволено программе"},
    ErrorReason{EISDIR, "это папка, а не файл"},
    ErrorReason{ENOTDIR, "часть пути — файл, а не папка"},
    ErrorReason{ENOENT, "такого файла или папки нет"},
    ErrorReason{ENAMETOOLONG, "слишком длинное имя"},
    ErrorReason{EIO, "ошибка ввода-вывода"},
    ErrorReason{EMFILE, "открыто слишком много файлов"},
    ErrorReason{ENFILE, "открыто слишком много файлов"},
    ErrorReason{ETXTBSY, "файл занят"},
    ErrorReason{EBUSY, "файл занят"},
    ErrorReason{ELOOP, "слишком много символических ссылок"},
};

struct KindReason {
    QFileDevice::FileError kind;
    const char* reason;
};

constexpr std::array KindReasons = {
    KindReason{QFileDevice::ReadError, "ошибка чтения"},
    KindReason{QFileDevice::WriteError, "ошибка записи"},
    KindReason{QFileDevice::FatalError, "неустранимая ошибка"},
    KindReason{QFileDevice::ResourceError, "не хватает места или памяти"},
    KindReason{QFileDevice::OpenError, "файл не открывается"},
    KindReason{QFileDevice::AbortError, "запись прервана"},
    KindReason{QFileDevice::TimeOutError, "время ожидания истекло"},
    KindReason{QFileDevice::RemoveError, "файл не удаляется"},
    KindReason{QFileDevice::RenameError, "файл не переименовывается"},
    KindReason{QFileDevice::PositionError, "ошибка позиции в файле"},
    KindReason{QFileDevice::ResizeError, "размер файла не меняется"},
    KindReason{QFileDevice::PermissionsError, "нет прав доступа"},
    KindReason{QFileDevice::CopyError, "файл не копируется"},
};

} // namespace

std::string FileReason(int error, QFileDevice::FileError kind) {
    for (const ErrorReason& row : ErrorReasons) {
        if (row.error == error)
            return row.reason;
    }
    for (const KindReason& row : KindReasons) {
        if (row.kind == kind)
            return row.reason;
    }
    return error > 0 ? "системная ошибка " + calc::TextFromCount(static_cast<std::size_t>(error))
                     : "неизвестная ошибка";
}

} // namespace storage
