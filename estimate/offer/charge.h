#pragma once

// What a line charges, as an accountant checks it: the quantity in the unit
// of its price, as printed, times the price as printed, rounded to the kopeck.
// The amount is made from the printed texts themselves, never from the
// unrounded values behind them, so that the printed line multiplies out.

#include "estimate/list/position.h"

#include <optional>
#include <string>
#include <string_view>

namespace estimate {

// The quantity a valid position's metal price is charged for, in the unit of
// its basis, as the list shows it: the mass in kg as its cell has it, the same
// mass in tonnes (its digits moved, so no digit is lost), the length of all
// pipes in m, or the number of pipes. Empty for a position that is no pipe or
// names no basis.
std::string ChargedQuantityText(const Position& position, const PositionValues& values);

// The product of two number texts (decimal comma, no group separators),
// exactly, rounded to the kopeck half away from zero; nothing where either
// is no number or the product lies beyond LargestAmount.
std::optional<double> ChargedAmount(std::string_view quantity, std::string_view price);

// A price text as the amounts are charged at: the number read, written with
// the calculator's digits ("385 000" and "385000.0" both give "385000").
// Empty for a text that is no number.
std::string PriceText(std::string_view text);

} // namespace estimate
