#pragma once

// vemlo-calc --cut: the cut plan of a list read from CSV, as CSV in the
// list's format (UTF-8 with a byte-order mark, ";", CRLF) or as one JSON
// object. The list is read whole, since every group needs all its pieces.

#include "estimate/cut/cut_list.h"
#include "estimate/formats/csv.h"
#include "estimate/list/list_row.h"

#include <string>
#include <vector>

namespace cli {

// Reads a list's records after its header onto `rows`.
void CollectRows(estimate::csv::Reader& reader, std::vector<estimate::ListRow>& rows);

struct CutAnswer {
    std::string out;
    std::vector<std::string> reasons; // every row and piece left out, in Russian
};

// The rows in no group and the pieces left out, with why, in Russian: the
// rows' reasons alone, and with the groups' after them.
std::vector<std::string> SkippedReasons(const estimate::CutPlan& plan);
std::vector<std::string> CutReasons(const estimate::CutPlan& plan);

CutAnswer AnswerCut(std::vector<estimate::ListRow> rows, const estimate::CutSettings& settings,
                    bool json);

} // namespace cli
