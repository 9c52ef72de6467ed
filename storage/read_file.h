#pragma once

// Opening a file the user keeps for reading. Its type is checked first: a
// FIFO would block the read until some other program wrote to it, and a
// folder is no file.

#include <QFile>
#include <optional>
#include <string>

namespace storage {

// Nothing when `file` is open for reading; otherwise why not, in Russian:
// a missing file, a folder, something other than a file, or what the system
// refused.
std::optional<std::string> OpenForReading(QFile& file);

} // namespace storage
