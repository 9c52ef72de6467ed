#pragma once

// The list as it leaves the program by hand: the rows the clipboard carries
// to a spreadsheet, and a short plain text for a messenger ("Копировать как
// текст"), both with the texts the list window shows.

#include "estimate/formats/clipboard_table.h"
#include "estimate/list/position_list.h"
#include "estimate/offer/offer.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace estimate {

// The columns' titles from № to the cost, then the rows `at` (ascending) as
// the window shows them; under the whole list the offer's totals follow, a
// label in the name's column and its amount in the cost's.
std::vector<ClipboardRow> CopiedRows(const PositionList& list, const Offer& offer,
                                     std::span<const std::size_t> at);

// A few lines a customer reads in a chat: the offer's number, date and
// buyer where given, one line a row ("1. Стойка: Ø20×2, 1560 (АМг6), 6000 мм
// × 10 шт, 12,96 кг, 4 536,00 руб", or why it is no pipe), the totals of
// mass and the amounts to pay. Prices are with the markup, as the customer
// sees them.
std::string ListSummaryText(const PositionList& list, const Offer& offer);

} // namespace estimate
