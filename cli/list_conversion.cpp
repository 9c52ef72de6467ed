#include "cli/list_conversion.h"

#include "cli/list_layout.h"
#include "cli/row_batches.h"
#include "estimate/csv_columns.h"
#include "estimate/position.h"

namespace cli {
namespace {

// Converts each record of the batch into the batch's output, as the list's
// export fills it.
void ConvertBatch(const ListLayout& layout, RowBatch& batch) {
    const estimate::csv::ColumnMap& columns = layout.columns();
    const std::size_t error = *columns.at(estimate::csv::Column::Error);
    estimate::csv::Fields fields;
    estimate::ListRow row;
    estimate::csv::OutputTexts texts;
    for (std::size_t at = 0; at < batch.size(); ++at) {
        batch.fields(at, fields);
        const bool asInTheFile = fields.size() == layout.fileWidth();
        layout.arrange(fields);
        estimate::csv::RowFromRecord(fields, columns, row);
        const estimate::PositionValues values = estimate::EvaluatePosition(row.position);
        estimate::csv::FillOutputs(fields, columns, row, values, texts);
        // A valid row may carry a note on its cost there too.
        if (!values.valid())
            batch.invalid.emplace_back(batch.line(at), fields[error]);
        // A record that keeps its fields unchanged goes out as it came in,
        // the outputs after it: its fields are not written one by one again.
        const std::optional<std::string_view> raw = batch.raw(at);
        if (raw && asInTheFile && layout.outputsAdded())
            estimate::csv::AppendRecord(batch.out, *raw,
                                        std::span(fields).subspan(layout.fileWidth()));
        else
            estimate::csv::AppendRecord(batch.out, fields);
    }
}

} // namespace

std::size_t ConvertList(estimate::csv::Reader& reader, ListOutput& output,
                        const InvalidRowReport& invalid) {
    estimate::csv::Fields fields;
    if (!reader.next(fields))
        return 0;
    const ListLayout layout(estimate::csv::Record(fields.begin(), fields.end()));
    output.header(layout.header());

    std::size_t invalidRows = 0;
    RowBatches batches([&layout](RowBatch& batch) { ConvertBatch(layout, batch); },
                       [&](RowBatch& batch) {
                           for (const auto& [line, reason] : batch.invalid)
                               invalid(line, reason);
                           invalidRows += batch.invalid.size();
                           output.records(batch.out);
                       });
    while (reader.next(fields)) {
        RowBatch& batch = batches.filling();
        batch.add(reader.line(), fields, reader.raw());
        if (batch.full())
            batches.submit();
    }
    batches.finish();
    return invalidRows;
}

} // namespace cli
