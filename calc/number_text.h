#pragma once

// Number texts: the only way numbers pass between the texts of the window and
// doubles. The decimal separator is always the comma, whatever the machine's
// regional settings say, because the conversions never consult a locale.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace calc {

enum class NumberTextFault : std::uint8_t { None, NotANumber, BeyondRange };

struct NumberReading {
    double value = 0.0; // 0 with a fault
    NumberTextFault fault = NumberTextFault::None;
};

// Reads a number text: an optional sign, decimal digits with at most one comma
// among them (at least one digit), and an optional exponent "E", sign, digits.
// Nothing else is accepted: no blanks, no point, no lower-case "e".
// Gives the nearest double; fails beyond the double range (a value too small
// to represent becomes zero).
std::optional<double> NumberFromText(std::string_view text);

// Makes a number text as a person or a spreadsheet writes it one with the
// decimal comma, every point becoming a comma: "25.4" reads as 25,4. The list's editors, its
// CSV files and the batch command's options take a point; the calculator
// window's boxes keep refusing it. A text with both a point and a comma
// ("1.000,5") gets two commas and so stays no number, never a guess.
void MakeDecimalComma(std::string& text);

// Whether a typed number may group its thousands with blanks.
enum class Thousands : std::uint8_t { Refused, Dropped };

// A number as the user typed it: a decimal point reads as the comma
// (MakeDecimalComma), and with Thousands::Dropped the blanks a spreadsheet
// groups thousands with (space, no-break and thin spaces) are dropped first,
// so "385 000" is 385000. Nothing when it is no number.
std::optional<double> TypedNumber(std::string_view text, Thousands thousands = Thousands::Refused);

// The text TypedNumber reads for a typed one: "6 000.5" is "6000,5". Any other
// character stays, so that a text that is no number keeps saying why.
std::string TypedNumberText(std::string_view text, Thousands thousands = Thousands::Refused);

// Why a typed text is no number, one wording for every field: "Пропил «три» —
// не число", or "«три» — не число" where the field goes without saying.
std::string NotANumberText(std::string_view what, std::string_view text);

// NumberFromText that tells a text outside the grammar from a number beyond
// the double range.
NumberReading ReadNumberText(std::string_view text);

// Writes a finite double with at most fifteen significant digits (ties at the
// fifteenth digit are rounded away from zero), in fixed notation for decimal
// exponents -4 to 14 and in exponent notation ("1,5E+16") otherwise.
// Infinity and NaN, which no calculation passes on, give the empty text.
std::string TextFromNumber(double value);

// The text of whole / 10^decimals, as TextFromNumber writes the double
// nearest to it: 12345 and 3 give "12,345", 5 and 3 "0,005". Its digits are
// the whole number's, with no rounding to find them. Empty for a whole
// number of more than fifteen digits or decimals outside 0 to 22, where the
// double's text may differ.
std::string TextOfDecimalFraction(std::int64_t whole, int decimals);

// TextFromNumber of the value rounded to the decimals as RoundToDecimals
// rounds it (DecimalScale, RoundToScale), or of the value itself where the
// rounding fails. Whole decimals, whose rounding leaves a whole number of
// at most fifteen digits, need no division and no search for the digits.
std::string TextFromRounded(double value, double decimals);

// A number text of at most fifteen significant digits, as TextFromNumber
// writes them, times 10^power: the same digits, written by the same rules
// ("62831,85" and -6 give "0,06283185"). Empty for a text that is no such
// number.
std::string TextTimesPowerOfTen(std::string_view text, int power);

// The value that TextFromNumber's text reads back as: the double nearest to
// the value rounded to fifteen significant digits. Nothing where that lies
// beyond the largest double, or for infinity and NaN.
std::optional<double> RoundToFifteenDigits(double value);

// Rounds to the number of decimals that decimalsText gives (any number, also
// negative or fractional): trunc(value * 10^n + 0.5) / 10^n. Fails when the
// text is not a number or a step overflows, divides by zero or is invalid.
std::optional<double> RoundToDecimals(double value, std::string_view decimalsText);

// The two halves of RoundToDecimals for a number of decimals already read:
// the scale 10^n, which fails where it overflows or vanishes, and the rounding
// with it, which fails where a step overflows.
std::optional<double> DecimalScale(double decimals);
std::optional<double> RoundToScale(double value, double scale);

} // namespace calc
