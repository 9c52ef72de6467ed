#pragma once

// One CSV list through the calculation: its header, then each of its rows
// with the lateral area, the mass, the cost and the reason filled in, exactly
// as the list's export fills them.

#include "cli/list_output.h"
#include "estimate/formats/csv.h"
#include "estimate/offer/offer.h"

#include <cstddef>
#include <functional>
#include <string_view>

namespace cli {

// Told the line and the reason of each row that describes no pipe.
using InvalidRowReport = std::function<void(std::size_t line, std::string_view reason)>;

// Reads the records until the reader ends, writing them to `output`; gives
// the number of rows that describe no pipe. The reader's error() tells
// whether it ended early. With an offer, the customer's amounts of the rows
// are added to `sum`.
std::size_t ConvertList(estimate::csv::Reader& reader, ListOutput& output,
                        const InvalidRowReport& invalid, const estimate::Offer* offer = nullptr,
                        estimate::OfferSum* sum = nullptr);

} // namespace cli
