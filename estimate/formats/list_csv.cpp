#include "estimate/formats/list_csv.h"

#include "calc/count_text.h"
#include "estimate/formats/csv_bytes.h"
#include "estimate/formats/csv_columns.h"
#include "estimate/list/list_table.h"
#include "estimate/list/value_texts.h"

#include <algorithm>

namespace estimate {
namespace {

// A control character that a text file never holds (a document may carry
// one in a name) would make the export binary, and the import refuse it:
// each becomes the replacement character, which shows that something stood
// there, rather than a blank, which would hide it.
constexpr std::string_view Replacement = "\xEF\xBF\xBD"; // U+FFFD

void ReplaceControlCharacters(std::string& text) {
    const auto binary = [](char c) {
        return csv::bytes::ClassOf(c) == csv::bytes::ByteClass::Binary;
    };
    if (std::none_of(text.begin(), text.end(), binary))
        return;
    std::string replaced;
    for (const char c : text) {
        if (binary(c))
            replaced += Replacement;
        else
            replaced += c;
    }
    text = std::move(replaced);
}

// «Диаметр», «Толщина»
std::string Quoted(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "«" : ", «") + name + "»";
    return text;
}

} // namespace

std::string ImportSummary(const CsvImport& import) {
    std::string text = "добавлено позиций: " + calc::TextFromCount(import.rows.size());
    if (import.rowsWithoutSection > 0)
        text += ", из них без сечения: " + calc::TextFromCount(import.rowsWithoutSection);
    if (!import.unknownColumns.empty())
        text += "; не распознаны столбцы: " + Quoted(import.unknownColumns);
    return text;
}

std::string ExportCsv(const PositionList& list, const Offer* totals) {
    std::string out(csv::ByteOrderMark);
    // A mass that made no count is the row's reason: a column of its own
    // keeps it where a row has one, so that the import gives the row back.
    bool keepsMasses = false;
    for (std::size_t i = 0; i < list.size() && !keepsMasses; ++i)
        keepsMasses = !list.row(i).wantedMass.empty();
    csv::Record header = csv::ExportHeader();
    if (keepsMasses)
        header.emplace_back(csv::ColumnHeader(csv::Column::WantedMass));
    csv::AppendRecord(out, header);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const ListRow& row = list.row(i);
        csv::Record record = csv::ExportRecord(row.position, list.values(i));
        // A text that named no shape, alloy or basis goes back out as it came in.
        const auto keep = [&](csv::Column column, const std::string& text) {
            if (!text.empty())
                record[static_cast<std::size_t>(column)] = text;
        };
        keep(csv::Column::Shape, row.unknownShape);
        keep(csv::Column::Alloy, row.unknownAlloy);
        keep(csv::Column::PriceBasis, row.unknownPriceBasis);
        record[static_cast<std::size_t>(csv::Column::Error)] = list.faultText(i);
        // The mass as the list shows it, without its groups.
        record[static_cast<std::size_t>(csv::Column::Mass)] =
            Ungrouped(CellText(list, i, ListColumn::Mass));
        if (keepsMasses)
            record.push_back(row.wantedMass);
        for (std::string& field : record)
            ReplaceControlCharacters(field);
        csv::AppendRecord(out, record);
    }
    if (totals) {
        for (const csv::Record& record :
             csv::TotalsRecords(OfferLines(list, *totals), csv::ColumnMap(header), header.size()))
            csv::AppendRecord(out, record);
    }
    return out;
}

CsvImport ImportCsv(csv::Reader reader, std::size_t room) {
    CsvImport import;
    csv::Record record;
    if (!reader.next(record)) {
        import.error = reader.error();
        return import;
    }
    const csv::ColumnMap columns(record);
    import.unknownColumns = columns.unknown();
    if (!columns.readsPipes()) {
        import.error = csv::ReadError{1, "ни один столбец не описывает трубу; не распознаны: " +
                                             Quoted(import.unknownColumns)};
        return import;
    }
    csv::RecordView view;
    while (reader.next(view)) {
        csv::Fields& fields = view.fields;
        // The export marks texts that would run as formulas: read them back.
        for (std::string_view& field : fields)
            field = csv::Unmarked(field);
        if (csv::IsTotalsRecord(fields, columns))
            continue;
        if (import.rows.size() == room) {
            import.rows.clear();
            import.error = csv::ReadError{reader.line(), TooManyRowsText()};
            return import;
        }
        ListRow& row = import.rows.emplace_back(csv::RowFromRecord(fields, columns));
        if (!row.position.shape || row.position.input(calc::PipeInput::MainDimension).empty())
            ++import.rowsWithoutSection;
    }
    if (reader.error()) {
        import.rows.clear();
        import.error = reader.error();
    }
    return import;
}

std::string ImportErrorText(const csv::ReadError& error) {
    return "строка " + calc::TextFromCount(error.line) + ": " + error.message;
}

} // namespace estimate
