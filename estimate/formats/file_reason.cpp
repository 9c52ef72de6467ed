/*
 * Turns a system error number into a Russian reason by a linear search of a fixed table.
 * FileErrorReason falls back to the number itself for a positive number the table does not name,
 * and to a general text for zero or a negative one. Several numbers share one reason: EACCES and
 * EPERM, EMFILE and ENFILE, ETXTBSY and EBUSY.
 */
#include "estimate/formats/file_reason.h"

#include "calc/count_text.h"

#include <array>
#include <cerrno>

namespace estimate {
namespace {

struct ErrorReason {
    int error;
    std::string_view reason;
};

// The search returns the first row whose number matches, so a second row with the same number
// would never be reached.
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

} // namespace

std::string_view SystemErrorReason(int error) {
    for (const ErrorReason& row : ErrorReasons) {
        if (row.error == error)
            return row.reason;
    }
    // Every reason in the table is non-empty, so an empty view can only mean the number is not
    // named; FileErrorReason tests exactly that.
    return {};
}

std::string FileErrorReason(int error) {
    if (const std::string_view reason = SystemErrorReason(error); !reason.empty())
        return std::string(reason);
    // For example, 123 gives "системная ошибка 123", while 0 or -1 gives "неизвестная ошибка".
    return error > 0 ? "системная ошибка " + calc::TextFromCount(static_cast<std::size_t>(error))
                     : "неизвестная ошибка";
}

} // namespace estimate
