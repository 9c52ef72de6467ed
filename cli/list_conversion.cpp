#include "cli/list_conversion.h"

#include "cli/list_layout.h"
#include "estimate/csv_columns.h"
#include "estimate/position.h"

#include <optional>

namespace cli {

std::size_t ConvertList(estimate::csv::Reader& reader, ListOutput& output,
                        const InvalidRowReport& invalid) {
    estimate::csv::Fields fields;
    if (!reader.next(fields))
        return 0;
    const ListLayout layout(estimate::csv::Record(fields.begin(), fields.end()));
    output.header(layout.header());

    const estimate::csv::ColumnMap& columns = layout.columns();
    const std::size_t error = *columns.at(estimate::csv::Column::Error);
    std::size_t invalidRows = 0;
    estimate::ListRow row;
    estimate::csv::OutputTexts texts;
    while (reader.next(fields)) {
        const bool asInTheFile = fields.size() == layout.fileWidth();
        layout.arrange(fields);
        estimate::csv::RowFromRecord(fields, columns, row);
        const estimate::PositionValues values = estimate::EvaluatePosition(row.position);
        estimate::csv::FillOutputs(fields, columns, row, values, texts);
        // A valid row may carry a note on its cost there too.
        if (!values.valid()) {
            ++invalidRows;
            invalid(reader.line(), fields[error]);
        }
        // A record that keeps its fields unchanged goes out as it came in,
        // the outputs after it: its fields are not written one by one again.
        const std::optional<std::string_view> raw = reader.raw();
        if (raw && asInTheFile && layout.outputsAdded())
            output.record(*raw, std::span(fields).subspan(layout.fileWidth()));
        else
            output.record(fields);
    }
    return invalidRows;
}

} // namespace cli
