#pragma once

// How the records of a CSV list become the records that vemlo-calc writes:
// the file's own columns stay where they stand, known or not, and the output
// columns that the file lacks follow them, in the export's order.

#include "estimate/formats/csv.h"
#include "estimate/formats/csv_columns.h"

#include <cstddef>

namespace cli {

class ListLayout {
public:
    explicit ListLayout(const estimate::csv::Record& header);

    // The file's header with the added columns.
    const estimate::csv::Record& header() const { return header_; }
    // The columns of the output records, inputs and outputs alike.
    const estimate::csv::ColumnMap& columns() const { return columns_; }

    // How many columns the file itself has.
    std::size_t fileWidth() const { return fileWidth_; }
    // Whether every output column is one added after the file's own, so
    // that a record of the file keeps its fields unchanged in the output.
    bool outputsAdded() const { return outputsAdded_; }

    // Gives a record of the file the output's columns: a short record gets
    // empty fields, and fields beyond the file's header, which name no column,
    // move behind the added columns rather than be overwritten.
    void arrange(estimate::csv::Fields& fields) const;

private:
    estimate::csv::Record header_;
    std::size_t fileWidth_;
    std::size_t added_ = 0;
    estimate::csv::ColumnMap columns_;
    bool outputsAdded_ = true;
};

} // namespace cli
