#pragma once

// The cross-section of a position in a few characters, as a list shows it:
// "Ø20×2", "□40×2 R3", "▭60×40×3 R1", "F 113,1 мм²". The dimensions are the
// texts as typed, so the description never rounds what the user wrote.

#include "estimate/list/position.h"

#include <optional>
#include <string>
#include <string_view>

namespace estimate {

// Empty for a position without a shape.
std::string SectionText(const Position& position);

// The dimensions the shape reads, joined by "×" in the order of the window's
// boxes (D×t, A×t×R, A×H×t×R, F), for editing them as one text.
std::string SectionEditText(const Position& position);

// Takes an edited text back, or the description itself: the numbers between
// "×" signs ("×", "x", "х", "*"; blanks where none stands) go to the shape's
// dimensions in the same order, the number after "R" to the radius, and the
// description's signs ("Ø", "□", "▭", "F", "мм²") are passed over. A decimal
// point is the decimal comma ("25.4×1.5"). A dimension without its number
// becomes empty, so that the calculation says what is missing.
void SetSectionFromEditText(Position& position, std::string_view text);

// The shape that a description's first sign names ("Ø20×2" is round);
// nothing without one.
std::optional<calc::ShapeKind> ShapeFromSectionText(std::string_view text);

} // namespace estimate
