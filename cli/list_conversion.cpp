#include "cli/list_conversion.h"

#include "cli/list_layout.h"
#include "estimate/csv_columns.h"
#include "estimate/position.h"

#include <optional>

namespace cli {

std::size_t ConvertList(estimate::csv::Reader& reader, ListOutput& output,
                        const InvalidRowReport& invalid) {
    estimate::csv::Record record;
    if (!reader.next(record))
        return 0;
    const ListLayout layout(record);
    output.header(layout.header());

    const estimate::csv::ColumnMap& columns = layout.columns();
    const std::size_t error = *columns.at(estimate::csv::Column::Error);
    std::size_t invalidRows = 0;
    estimate::ListRow row;
    while (reader.next(record)) {
        const bool asInTheFile = record.size() == layout.fileWidth();
        layout.arrange(record);
        estimate::csv::RowFromRecord(record, columns, row);
        const estimate::PositionValues values = estimate::EvaluatePosition(row.position);
        estimate::csv::FillOutputs(record, columns, row, values);
        // A valid row may carry a note on its cost there too.
        if (!values.valid()) {
            ++invalidRows;
            invalid(reader.line(), record[error]);
        }
        // A record that keeps its fields unchanged goes out as it came in,
        // the outputs after it: its fields are not written one by one again.
        const std::optional<std::string_view> raw = reader.raw();
        if (raw && asInTheFile && layout.outputsAdded())
            output.record(*raw, std::span(record).subspan(layout.fileWidth()));
        else
            output.record(record);
    }
    return invalidRows;
}

} // namespace cli
