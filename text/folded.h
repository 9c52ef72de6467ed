#pragma once

// A name as matching compares it: without the blanks around it and with its
// letters folded to one case, so that "  масса, КГ " finds "Масса, кг".

#include <string>
#include <string_view>

namespace text {

// Folds the Latin, Greek and Cyrillic letters, which are all that the
// program's own names use; other characters stay as they are.
std::string Folded(std::string_view utf8);

} // namespace text
