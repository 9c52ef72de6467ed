/*
 * Writes the list as CSV text and reads rows back from a CSV reader. The export starts with a
 * byte-order mark and a header. It then writes one record per row, built from the position and its
 * computed values, with any unknown shape or alloy text put back and the row's fault text in the
 * Error column. The import maps columns by name from the first record and turns each later record
 * into a row.
 */
#include "estimate/list_csv.h"

#include "estimate/csv_columns.h"

namespace estimate {

std::string ExportCsv(const PositionList& list) {
    std::string out(csv::ByteOrderMark);
    csv::AppendRecord(out, csv::ExportHeader());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const ListRow& row = list.row(i);
        csv::Record record = csv::ExportRecord(row.position, list.values(i));
        // A text that named no shape or alloy goes back out as it came in.
        const auto keep = [&](csv::Column column, const std::string& text) {
            // An empty unknown text leaves the column as the export built it.
            if (!text.empty())
                record[static_cast<std::size_t>(column)] = text;
        };
        keep(csv::Column::Shape, row.unknownShape);
        keep(csv::Column::Alloy, row.unknownAlloy);
        record[static_cast<std::size_t>(csv::Column::Error)] = list.faultText(i);
        csv::AppendRecord(out, record);
    }
    return out;
}

CsvImport ImportCsv(csv::Reader reader) {
    CsvImport import;
    csv::Record record;
    // With no first record there is no header to map, so the result is the reader's error, if any,
    // with no rows.
    if (!reader.next(record)) {
        import.error = reader.error();
        return import;
    }
    const csv::ColumnMap columns(record);
    while (reader.next(record))
        import.rows.push_back(csv::RowFromRecord(record, columns));
    // A failure part way keeps no partial list: the rows read so far are dropped along with it.
    if (reader.error()) {
        import.rows.clear();
        import.error = reader.error();
    }
    return import;
}

} // namespace estimate
