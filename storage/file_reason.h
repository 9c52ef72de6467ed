#pragma once

// Why a file could not be read or written, in Russian: Qt's errorString is
// English and names the system's error in the system's words.

#include <QFileDevice>
#include <string>

namespace storage {

// The reason for the system's error number `error` (errno right after the
// call that failed), or for Qt's `kind` of failure where the number names
// none.
std::string FileReason(int error, QFileDevice::FileError kind);

} // namespace storage
