/*
 * Carries a position list between CSV records and list rows. Names holds each Column's header and,
 * where it differs, the list window's title; ColumnMap matches a file's header row against both,
 * case-folded, and remembers the first file column for each Column along with the headers it does
 * not know. RowFromRecord reads a record into a ListRow through that map, ExportRecord writes a
 * position in the fixed export order of ExportHeader, and FillOutputs writes computed values back
 * into an imported record at the file's own columns. Names is indexed by the Column value, so its
 * entries follow the enum's order.
 */
#include "estimate/csv_columns.h"

#include "alloys/alloy_catalogue.h"
#include "alloys/alloy_lookup.h"
#include "calc/number_text.h"
#include "estimate/list_table.h"
#include "estimate/section_text.h"
#include "estimate/shape_names.h"
#include "estimate/value_texts.h"
#include "text/folded.h"

#include <algorithm>

namespace estimate::csv {
namespace {

// The columns that the list's table also has carry its titles; the inputs
// are named after the calculator's boxes, and also read by the table's
// titles, so that what a spreadsheet saves of a pasted list reads back.
struct ColumnNames {
    std::string_view header;
    std::string_view title; // the list window's, where it differs; else empty
};

// The first ExportedColumnCount entries are the exported columns, in the order ExportHeader writes
// them.
const std::array<ColumnNames, ColumnCount> Names = {{
    {ColumnTitle(ListColumn::Name), {}},
    {"Форма", {}},
    {"Размер", {}},
    {"Высота", {}},
    {"Стенка", {}},
    {"Радиус", {}},
    {"Длина", ColumnTitle(ListColumn::Length)},
    {"Количество", ColumnTitle(ListColumn::Count)},
    {ColumnTitle(ListColumn::Alloy), {}},
    {"Знаков", ColumnTitle(ListColumn::Decimals)},
    {ColumnTitle(ListColumn::Area), {}},
    {ColumnTitle(ListColumn::Mass), {}},
    {ColumnTitle(ListColumn::Price), {}},
    {ColumnTitle(ListColumn::Coating), {}},
    {ColumnTitle(ListColumn::Cost), {}},
    {"Ошибка", {}},
    {"S бок, мм.кв.", ColumnTitle(ListColumn::LateralArea)},
    {ColumnTitle(ListColumn::Section), {}},
    {ColumnTitle(ListColumn::Number), {}},
}};

// The columns that give a row something of a pipe.
constexpr std::array<Column, 10> PipeColumns = {
    Column::Shape,  Column::Size,  Column::Height, Column::Wall,    Column::Radius,
    Column::Length, Column::Count, Column::Alloy,  Column::Section, Column::Decimals,
};

// The input columns, in the order of calc::PipeInput.
constexpr std::array<Column, calc::PipeInputCount> InputColumns = {
    Column::Size, Column::Height, Column::Wall, Column::Radius, Column::Length, Column::Count,
};

// One empty string that lives for the whole run, so Field can return a reference for a missing
// column without a temporary.
const std::string NoField;

// A column the file does not have, or a record shorter than the header, reads as an empty field.
const std::string& Field(const Record& record, std::optional<std::size_t> index) {
    return index && *index < record.size() ? record[*index] : NoField;
}

} // namespace

std::string_view ColumnHeader(Column column) {
    return Names[static_cast<std::size_t>(column)].header;
}

Record ExportHeader() {
    Record header;
    for (std::size_t column = 0; column < ExportedColumnCount; ++column)
        header.emplace_back(Names[column].header);
    return header;
}

// Each header is folded once and compared with both names of every column. The first file column
// with a name wins and a later duplicate is ignored; a header that matches several columns maps to
// each of them. A non-empty header that matches none is kept as the file wrote it, unfolded.
ColumnMap::ColumnMap(const Record& header) {
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string name = text::Folded(header[i]);
        bool known = false;
        for (std::size_t column = 0; column < ColumnCount; ++column) {
            const ColumnNames& names = Names[column];
            if (name != text::Folded(names.header) &&
                (names.title.empty() || name != text::Folded(names.title)))
                continue;
            known = true;
            if (!columns_[column])
                columns_[column] = i;
        }
        if (!known && !name.empty())
            unknown_.push_back(header[i]);
    }
}

// A file with only a name column or output columns gives rows with nothing of a pipe.
bool ColumnMap::readsPipes() const {
    return std::ranges::any_of(PipeColumns, [&](Column column) { return at(column).has_value(); });
}

ListRow RowFromRecord(const Record& record, const ColumnMap& columns) {
    ListRow row;
    RowFromRecord(record, columns, row);
    return row;
}

// Overwrites the row's name, inputs, shape, alloy, decimals and prices; the row's other members
// keep what they held.
void RowFromRecord(const Record& record, const ColumnMap& columns, ListRow& row) {
    Position& position = row.position;
    // A number text may have a decimal point, as spreadsheets write it.
    const auto number = [&](std::string& text, Column column) {
        text = Field(record, columns.at(column));
        calc::MakeDecimalComma(text);
    };
    position.name = Field(record, columns.at(Column::Name));
    // InputColumns follows the order of calc::PipeInput, so indexing it by the input finds that
    // input's column.
    for (const calc::PipeInput input : calc::AllPipeInputs)
        number(position.input(input), InputColumns[static_cast<std::size_t>(input)]);
    const std::string& section = Field(record, columns.at(Column::Section));
    // The shape column decides when the file has one or has no section column. Otherwise the
    // section text gives the shape and the section, as for a file with "Сечение" but no "Форма".
    if (columns.at(Column::Shape) || !columns.at(Column::Section)) {
        const std::string& shape = Field(record, columns.at(Column::Shape));
        position.shape = ShapeFromName(shape);
        // The unrecognised text is kept for the row's message; it is empty once the shape is
        // found.
        row.unknownShape = position.shape ? NoField : shape;
    } else {
        position.shape = ShapeFromSectionText(section);
        row.unknownShape = position.shape ? NoField : section;
        if (position.shape)
            SetSectionFromEditText(position, section);
    }
    const std::string& alloy = Field(record, columns.at(Column::Alloy));
    position.alloy = alloys::FindAlloy(alloy);
    row.unknownAlloy = position.alloy ? NoField : alloy;
    number(position.decimals, Column::Decimals);
    number(position.pricePerKilogram, Column::Price);
    number(position.coatingPerSquareMetre, Column::Coating);
}

// Shape, alloy and cost fields stay empty where the position has none; the alloy index is checked
// against AlloyCount before the catalogue is read.
Record ExportRecord(const Position& position, const PositionValues& values) {
    Record record(ExportedColumnCount);
    const auto set = [&](Column column, std::string text) {
        record[static_cast<std::size_t>(column)] = std::move(text);
    };
    set(Column::Name, position.name);
    if (position.shape)
        set(Column::Shape, std::string(ShapeName(*position.shape)));
    for (const calc::PipeInput input : calc::AllPipeInputs)
        set(InputColumns[static_cast<std::size_t>(input)], position.input(input));
    if (position.alloy && *position.alloy < alloys::AlloyCount)
        set(Column::Alloy, std::string(alloys::AlloyCatalogue[*position.alloy].listText));
    set(Column::Decimals, position.decimals);
    set(Column::Area, SquareMetresText(values));
    set(Column::Mass, values.massText);
    set(Column::Price, position.pricePerKilogram);
    set(Column::Coating, position.coatingPerSquareMetre);
    if (values.cost)
        set(Column::Cost, MoneyText(*values.cost));
    set(Column::Error, PositionFaultText(position, values));
    return record;
}

// Writes only to the columns the file has, padding a short record with empty fields. The cost is
// always written, empty when there is none, so no stale value from the file survives.
void FillOutputs(Record& record, const ColumnMap& columns, const ListRow& row,
                 const PositionValues& values) {
    const auto set = [&](Column column, const std::string& text) {
        const std::optional<std::size_t> index = columns.at(column);
        if (!index)
            return;
        if (*index >= record.size())
            record.resize(*index + 1);
        record[*index] = text;
    };
    set(Column::Area, SquareMetresText(values));
    set(Column::LateralArea, values.lateralAreaText);
    set(Column::Mass, values.massText);
    set(Column::Cost, values.cost ? MoneyText(*values.cost) : std::string());
    set(Column::Error, RowFaultText(row, values));
}

} // namespace estimate::csv
