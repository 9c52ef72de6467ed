#pragma once

// Whole numbers as texts: row numbers, counts of positions, catalogue
// positions. Plain digits, never grouped, whatever the machine's locale.

#include <cstddef>
#include <string>

namespace calc {

std::string TextFromCount(std::size_t count);

} // namespace calc
