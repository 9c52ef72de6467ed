#pragma once

// Number texts: the only way numbers pass between the texts of the window and
// doubles. The decimal separator is always the comma, whatever the machine's
// regional settings say, because the conversions never consult a locale.

#include <optional>
#include <string>
#include <string_view>

namespace calc {

// Reads a number text: an optional sign, decimal digits with at most one comma
// among them (at least one digit), and an optional exponent "E", sign, digits.
// Nothing else is accepted: no blanks, no point, no lower-case "e".
// Gives the nearest double; fails beyond the double range (a value too small
// to represent becomes zero).
std::optional<double> NumberFromText(std::string_view text);

// Writes a finite double with at most fifteen significant digits (ties at the
// fifteenth digit are rounded away from zero), in fixed notation for decimal
// exponents -4 to 14 and in exponent notation ("1,5E+16") otherwise.
// Infinity and NaN, which no calculation passes on, give the empty text.
std::string TextFromNumber(double value);

// Rounds to the number of decimals that decimalsText gives (any number, also
// negative or fractional): trunc(value * 10^n + 0.5) / 10^n. Fails when the
// text is not a number or a step overflows, divides by zero or is invalid.
std::optional<double> RoundToDecimals(double value, std::string_view decimalsText);

} // namespace calc
