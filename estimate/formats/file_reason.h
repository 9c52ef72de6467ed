#pragma once

// Why the system refused a file, in Russian, for every face that reads or
// writes one: the windows' files (storage::FileReason) and vemlo-calc's
// inputs say it in the same words.

#include <string>
#include <string_view>

namespace estimate {

// The reason for the system's error number `error` (errno right after the
// call that failed); empty for a number it does not name.
std::string_view SystemErrorReason(int error);

// SystemErrorReason, or one that gives the number: "системная ошибка 123",
// or "неизвестная ошибка" where there is none.
std::string FileErrorReason(int error);

} // namespace estimate
