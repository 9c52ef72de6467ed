#pragma once

// vemlo-calc's list as an offer: its totals as the records that follow the
// rows, or as one JSON object.

#include "estimate/formats/csv.h"
#include "estimate/offer/offer.h"

#include <string>

namespace cli {

// The totals' records in the columns of `header`, line ends and all.
std::string TotalsRecordsBytes(const estimate::OfferTotals& totals, const estimate::Offer& offer,
                               const estimate::csv::Record& header);

// {"net": 99.00, "vat": 21.78, "gross": 120.78, "lines": [{"label": "Итого без
// НДС", "amount": "99,00"}, …], "error": ""}: the sums as numbers (null where
// there are none), the lines as the window words them.
std::string TotalsJson(const estimate::OfferTotals& totals, const estimate::Offer& offer);

} // namespace cli
