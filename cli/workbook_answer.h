#pragma once

// vemlo-calc --xlsx: the list read from CSV, and with --cut its plan, as an
// XLSX workbook, the one the list window exports; written to its file in one
// write.

#include "estimate/cut/cut_list.h"
#include "estimate/list/list_row.h"
#include "estimate/offer/offer.h"

#include <string>
#include <vector>

namespace cli {

struct WorkbookAnswer {
    std::string bytes;                // the file; empty when it could not be made
    std::vector<std::string> reasons; // every row that is no pipe, or not cut, in Russian
    std::string fault;                // why there is no file, in Russian
};

// `cut` is null for the list alone; the offer gives the customer's prices
// and the totals.
WorkbookAnswer AnswerWorkbook(std::vector<estimate::ListRow> rows, const estimate::CutSettings* cut,
                              const estimate::Offer& offer);

} // namespace cli
