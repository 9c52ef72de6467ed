#pragma once

// The texts of a position's computed values that the calculator window does
// not show itself: its lateral area in m², money, and the list's grouping of
// thousands, as every face of the list shows them.

#include "estimate/list/position.h"

#include <string>
#include <string_view>

namespace estimate {

// Groups of three digits stand apart by a narrow no-break space, which never
// breaks a number across lines, in the list window, the clipboard's text and
// on paper; files and the clipboard's cell values never carry it.
inline constexpr std::string_view GroupSeparator = "\u202F";

// An amount in roubles: rounded to the kopeck, with a decimal comma and two
// decimals always ("20898,60"), ungrouped.
std::string MoneyText(double roubles);

// LargestAmount, grouped: "9 999 999 999 999,99".
std::string AmountLimitText();

// An amount as the list and the offer show it: MoneyText, grouped; beyond
// LargestAmount, where its kopecks would be lost, the reason in its place.
std::string ShownAmount(double roubles);

// A valid row's lateral area in m²: the window's mm² digits, moved; empty for
// a row that is no pipe or has no lateral area.
std::string SquareMetresText(const PositionValues& values);

// A sum rounded once to the given decimals, as every total is.
std::string RoundedText(double value, double decimals);

// A value of a row rounded to the row's decimals, or to more where fewer
// than two significant digits would be left (ShownDecimals); empty for a
// value that is not computed.
std::string ShownText(double value, double decimals);

// A valid row's mass in kg as the list shows it: the window's digits, or more
// of them where they would leave fewer than two significant ones; empty for a
// row that is no pipe.
std::string ShownMassText(const Position& position, const PositionValues& values);

// A valid row's total length in metres, with every digit of the lengths
// given; empty for a row that is no pipe.
std::string MetresText(const PositionValues& values);

// The decimals that a list shows a value with: the given ones, or more where
// fewer than two significant digits would be left ("0,31" kg, never "0").
double ShownDecimals(double value, double decimals);

// A number text with its whole part's digits in groups of three from four
// digits on ("20 898,60"); a text in exponent notation stays as it is.
std::string Grouped(std::string_view number);

// A grouped text without its group separators, as files and a
// spreadsheet's cell values take it.
std::string Ungrouped(std::string_view number);

} // namespace estimate
