#pragma once

// Every file the program writes for the user goes through here: QSaveFile,
// so that a crash or a full disk leaves the old file whole, never half of a
// new one, and one wording of what went wrong.

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QIODevice;

namespace storage {

// Whether a missing folder is made: yes for the program's own places, no for
// a file the user named in a dialog, whose folder must exist.
enum class Folder : bool { MustExist, IsMade };

// Writes what `write` gives the device; false from `write` abandons the file.
// Nothing when saved; otherwise why not, in Russian, naming the file.
std::optional<std::string> SaveFile(const QString& path,
                                    const std::function<bool(QIODevice&)>& write,
                                    Folder folder = Folder::MustExist);

std::optional<std::string> SaveFile(const QString& path, std::string_view bytes,
                                    Folder folder = Folder::MustExist);

// A write past the process's limit on file sizes (ulimit -f) fails with
// EFBIG and is reported as a failed save, instead of SIGXFSZ ending the
// program with every row not yet saved: the program calls this at its start.
void FailWritesPastTheSizeLimit();

} // namespace storage
