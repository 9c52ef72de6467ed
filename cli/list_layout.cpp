#include "cli/list_layout.h"

#include <array>

namespace cli {
namespace {

using estimate::csv::Column;
using estimate::csv::Record;

constexpr std::array<Column, 8> OutputColumns = {
    Column::Count,        Column::TotalMetres,    Column::Area, Column::Mass,
    Column::MassPerMetre, Column::MetresPerTonne, Column::Cost, Column::Error,
};

// Whether the output has a column: the count only where the file has masses
// to find it from, the cost only where it has a price to cost.
bool HasOutput(const estimate::csv::ColumnMap& columns, Column column) {
    switch (column) {
    case Column::Count:
        return columns.at(Column::WantedMass).has_value();
    case Column::Cost:
        return columns.at(Column::Price) || columns.at(Column::Coating);
    default:
        return true;
    }
}

// The header with the output columns it lacks.
Record WithOutputColumns(const Record& header) {
    const estimate::csv::ColumnMap columns(header);
    Record extended = header;
    for (const Column column : OutputColumns) {
        if (!columns.at(column) && HasOutput(columns, column))
            extended.emplace_back(estimate::csv::ColumnHeader(column));
    }
    return extended;
}

} // namespace

ListLayout::ListLayout(const Record& header)
    : header_(WithOutputColumns(header)), fileWidth_(header.size()),
      added_(header_.size() - header.size()), columns_(header_) {
    // A file's column of costs is written over, priced or not; its counts
    // only where a mass may give one.
    for (const Column column : OutputColumns) {
        const std::optional<std::size_t> index = columns_.at(column);
        if (index && (column != Column::Count || HasOutput(columns_, column)))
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
