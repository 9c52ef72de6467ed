#pragma once

// The texts of a position's computed values that the calculator window does
// not show itself: its lateral area in m² and money, as every face of the
// list shows them.

#include "estimate/position.h"

#include <string>

namespace estimate {

// An amount in roubles: rounded to the kopeck, with a decimal comma.
std::string MoneyText(double roubles);

// A valid row's lateral area in m²: the window's mm² digits, moved; empty for
// a row that is no pipe or has no lateral area.
std::string SquareMetresText(const PositionValues& values);

// A sum rounded once to the given decimals, as every total is.
std::string RoundedText(double value, double decimals);

} // namespace estimate
