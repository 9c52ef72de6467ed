#include "cli/list_layout.h"

#include <array>

namespace cli {
namespace {

using estimate::csv::Column;
using estimate::csv::Record;

constexpr std::array<Column, 7> OutputColumns = {
    Column::TotalMetres,    Column::Area, Column::Mass,  Column::MassPerMetre,
    Column::MetresPerTonne, Column::Cost, Column::Error,
};

// The header with the output columns it lacks; the cost only where the file
// has a price to cost.
Record WithOutputColumns(const Record& header) {
    const estimate::csv::ColumnMap columns(header);
    const bool priced = columns.at(Column::Price) || columns.at(Column::Coating);
    Record extended = header;
    for (const Column column : OutputColumns) {
        if (!columns.at(column) && (column != Column::Cost || priced))
            extended.emplace_back(estimate::csv::ColumnHeader(column));
    }
    return extended;
}

} // namespace

ListLayout::ListLayout(const Record& header)
    : header_(WithOutputColumns(header)), fileWidth_(header.size()),
      added_(header_.size() - header.size()), columns_(header_) {
    for (const Column column : OutputColumns) {
        if (const std::optional<std::size_t> index = columns_.at(column))
            outputsAdded_ = outputsAdded_ && *index >= fileWidth_;
    }
}

void ListLayout::arrange(estimate::csv::Fields& fields) const {
    if (fields.size() <= fileWidth_)
        fields.resize(fileWidth_ + added_);
    else
        fields.insert(fields.begin() + static_cast<std::ptrdiff_t>(fileWidth_), added_,
                      std::string_view());
}

} // namespace cli
