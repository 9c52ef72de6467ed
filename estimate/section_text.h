#pragma once

// A position's cross-section in a few characters, as lists and sheets show it
// in one cell: "Ø20×2", "□40×2 R3", "▭60×40×3 R1", "F 113,1 мм²". The sizes
// are the texts of the calculator window's boxes, so they read as typed.

#include "estimate/position.h"

#include <string>

namespace estimate {

// Empty for a position without a shape; an empty size reads "?".
std::string SectionText(const Position& position);

} // namespace estimate
