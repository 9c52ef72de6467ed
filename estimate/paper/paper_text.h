#pragma once

// A printed document's texts, before any of it is placed on a page: the
// title, the lines under it, one table, the notes after it and the footer.
// The calculation sheet and the offer are both made into one, so that one
// renderer lays both out.

#include "estimate/offer/offer.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace estimate {

struct PaperColumn {
    std::string title;
    bool number = false;   // stands to the right, and is never shortened
    bool flexible = false; // a text that takes what room is left: shortened, or wrapped
    bool wraps = false;    // a flexible column whose texts wrap onto more lines
};

struct PaperRow {
    std::vector<std::string> cells; // one a column
    std::string fault;              // why the row has no values; it then spans the value columns
};

struct PaperTable {
    std::vector<PaperColumn> columns;
    std::vector<PaperRow> rows;
    PaperRow totals;
    std::vector<OfferLine> lines;       // under the totals: each label, its amount in `amounts`
    std::size_t firstValue = 0;         // a faulty row's reason spans from this column on
    std::optional<std::size_t> amounts; // the column of the lines' amounts
    bool titlesBreak = false;           // titles may take two lines where the columns are many
};

struct PaperTexts {
    std::string title;               // large, at the top
    std::string aside;               // on the title's line, to the right
    std::string subtitle;            // a line under the title; half a line under it the header
    std::vector<std::string> header; // under the title, each wrapped within the page
    PaperTable table;
    std::vector<std::string> notes; // after the table, each wrapped
    std::string footer;             // on every page, beside its number
};

} // namespace estimate
