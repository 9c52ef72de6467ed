#include "cli/list_conversion.h"

#include "cli/list_layout.h"
#include "cli/row_batches.h"
#include "estimate/formats/csv.h"
#include "estimate/formats/csv_columns.h"
#include "estimate/list/position.h"

namespace cli {
namespace {

// Converts each record of the batch into the batch's output, as the list's
// export fills it.
void ConvertBatch(const ListLayout& layout, const estimate::Offer* offer, RowBatch& batch) {
    const estimate::csv::ColumnMap& columns = layout.columns();
    const std::size_t error = *columns.at(estimate::csv::Column::Error);
    estimate::csv::Fields fields;
    estimate::ListRow row;
    estimate::csv::OutputTexts texts;
    for (std::size_t at = 0; at < batch.size(); ++at) {
        batch.fields(at, fields);
        // A record goes out as it came in where its fields stand in their
        // places and it has raw bytes: none of its fields gets the mark that
        // writing gives.
        const std::optional<std::string_view> raw = batch.raw(at);
        const bool asInTheFile = raw && fields.size() == layout.fileWidth();
        // A text the writer marked is read without its mark, which writing
        // gives it again: a list passed through twice is written alike.
        if (!asInTheFile) {
            for (std::string_view& field : fields)
                field = estimate::csv::Unmarked(field);
        }
        layout.arrange(fields);
        estimate::csv::RowFromRecord(fields, columns, row);
        const estimate::PositionValues values = estimate::EvaluatePosition(row.position);
        estimate::csv::FillOutputs(fields, columns, row, values, texts);
        if (offer)
            batch.sum.add(estimate::OfferChargeOf(row.position, values, *offer));
        // A valid row may carry a note on its cost there too.
        if (!values.valid())
            batch.invalid.emplace_back(batch.line(at), fields[error]);
        // The outputs after it: its fields are not written one by one again.
        if (asInTheFile && layout.outputsAdded())
            estimate::csv::AppendRecord(batch.out, *raw,
                                        std::span(fields).subspan(layout.fileWidth()));
        else
            estimate::csv::AppendRecord(batch.out, fields);
    }
}

} // namespace

std::size_t ConvertList(estimate::csv::Reader& reader, ListOutput& output,
                        const InvalidRowReport& invalid, const estimate::Offer* offer,
                        estimate::OfferSum* sum) {
    estimate::csv::RecordView record;
    if (!reader.next(record))
        return 0;
    const ListLayout layout(estimate::csv::Record(record.fields.begin(), record.fields.end()));
    output.header(layout.header());

    std::size_t invalidRows = 0;
    const auto fill = [&](RowBatch& batch) {
        while (!batch.full()) {
            if (!reader.next(record))
                return false;
            batch.add(reader.line(), record);
        }
        return true;
    };
    const auto done = [&](RowBatch& batch) {
        for (const auto& [line, reason] : batch.invalid)
            invalid(line, reason);
        invalidRows += batch.invalid.size();
        if (sum)
            sum->add(batch.sum);
        output.records(batch.out);
    };
    const auto convert = [&layout, offer](RowBatch& batch) { ConvertBatch(layout, offer, batch); };
    RowBatches(fill, convert, done).run();
    return invalidRows;
}

} // namespace cli
