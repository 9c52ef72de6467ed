#include "estimate/csv_columns.h"

#include "alloys/alloy_catalogue.h"
#include "alloys/alloy_lookup.h"
#include "estimate/list_table.h"
#include "estimate/shape_names.h"
#include "estimate/value_texts.h"
#include "text/folded.h"

namespace estimate::csv {
namespace {

// The columns that the list's table also has carry its titles; the inputs
// are named after the calculator's boxes, and the lateral area in mm² by the
// calculator window's caption.
const std::array<std::string_view, ColumnCount> Headers = {
    ColumnTitle(ListColumn::Name),
    "Форма",
    "Размер",
    "Высота",
    "Стенка",
    "Радиус",
    "Длина",
    "Количество",
    ColumnTitle(ListColumn::Alloy),
    "Знаков",
    "S бок, мм.кв.",
    ColumnTitle(ListColumn::Mass),
    ColumnTitle(ListColumn::Price),
    ColumnTitle(ListColumn::Coating),
    ColumnTitle(ListColumn::Cost),
    "Ошибка",
};

// The input columns, in the order of calc::PipeInput.
constexpr std::array<Column, calc::PipeInputCount> InputColumns = {
    Column::Size, Column::Height, Column::Wall, Column::Radius, Column::Length, Column::Count,
};

std::string_view Field(std::span<const std::string_view> fields, std::optional<std::size_t> index) {
    return index && *index < fields.size() ? fields[*index] : std::string_view();
}

// A row's text takes a field into the room it kept from the row before:
// appending to the emptied text is the library's shortest way there.
void SetText(std::string& text, std::string_view field) {
    text.clear();
    text.append(field);
}

} // namespace

std::string_view ColumnHeader(Column column) {
    return Headers[static_cast<std::size_t>(column)];
}

Record ExportHeader() {
    return Record(Headers.begin(), Headers.end());
}

ColumnMap::ColumnMap(const Record& header) {
    for (std::size_t column = 0; column < ColumnCount; ++column) {
        const std::string wanted = text::Folded(Headers[column]);
        for (std::size_t i = 0; i < header.size() && !columns_[column]; ++i) {
            if (text::Folded(header[i]) == wanted)
                columns_[column] = i;
        }
    }
}

ListRow RowFromRecord(std::span<const std::string_view> fields, const ColumnMap& columns) {
    ListRow row;
    RowFromRecord(fields, columns, row);
    return row;
}

void RowFromRecord(std::span<const std::string_view> fields, const ColumnMap& columns,
                   ListRow& row) {
    Position& position = row.position;
    SetText(position.name, Field(fields, columns.at(Column::Name)));
    const std::string_view shape = Field(fields, columns.at(Column::Shape));
    position.shape = ShapeFromName(shape);
    row.unknownShape = position.shape ? std::string_view() : shape;
    for (const calc::PipeInput input : calc::AllPipeInputs)
        SetText(position.input(input),
                Field(fields, columns.at(InputColumns[static_cast<std::size_t>(input)])));
    const std::string_view alloy = Field(fields, columns.at(Column::Alloy));
    position.alloy = alloys::FindAlloy(alloy);
    row.unknownAlloy = position.alloy ? std::string_view() : alloy;
    SetText(position.decimals, Field(fields, columns.at(Column::Decimals)));
    SetText(position.pricePerKilogram, Field(fields, columns.at(Column::Price)));
    SetText(position.coatingPerSquareMetre, Field(fields, columns.at(Column::Coating)));
}

Record ExportRecord(const Position& position, const PositionValues& values) {
    Record record(ColumnCount);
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
    set(Column::LateralArea, values.lateralAreaText);
    set(Column::Mass, values.massText);
    set(Column::Price, position.pricePerKilogram);
    set(Column::Coating, position.coatingPerSquareMetre);
    if (values.cost)
        set(Column::Cost, MoneyText(*values.cost));
    set(Column::Error, PositionFaultText(position, values));
    return record;
}

void FillOutputs(Fields& fields, const ColumnMap& columns, const ListRow& row,
                 const PositionValues& values, OutputTexts& texts) {
    texts.cost = values.cost ? MoneyText(*values.cost) : std::string();
    texts.error = RowFaultText(row, values);
    const auto set = [&](Column column, std::string_view text) {
        const std::optional<std::size_t> index = columns.at(column);
        if (!index)
            return;
        if (*index >= fields.size())
            fields.resize(*index + 1);
        fields[*index] = text;
    };
    set(Column::LateralArea, values.lateralAreaText);
    set(Column::Mass, values.massText);
    set(Column::Cost, texts.cost);
    set(Column::Error, texts.error);
}

} // namespace estimate::csv
