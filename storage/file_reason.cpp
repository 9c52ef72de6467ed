/*
 * Turns a failed file operation into a Russian reason text, trying three sources in turn: the text
 * for the system error number, then the table entry for Qt's error kind, then a text derived from
 * the error number alone.
 */
#include "storage/file_reason.h"

#include "estimate/formats/file_reason.h"

#include <array>

namespace storage {
namespace {

struct KindReason {
    QFileDevice::FileError kind;
    const char* reason;
};

// Kinds without a row here, such as QFileDevice::NoError or QFileDevice::UnspecifiedError, match
// no row and fall through to the last step.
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
    // A non-empty reason for the system error number wins over the kind's table text.
    if (const std::string_view reason = estimate::SystemErrorReason(error); !reason.empty())
        return std::string(reason);
    for (const KindReason& row : KindReasons) {
        if (row.kind == kind)
            return row.reason;
    }
    // Reached only when neither the error number nor the kind gave a reason.
    return estimate::FileErrorReason(error);
}

} // namespace storage
