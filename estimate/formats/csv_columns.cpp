#include "estimate/formats/csv_columns.h"

#include "alloys/alloy_catalogue.h"
#include "alloys/alloy_lookup.h"
#include "calc/number_text.h"
#include "calc/shape_names.h"
#include "estimate/list/list_table.h"
#include "estimate/list/mass_order.h"
#include "estimate/list/price_basis.h"
#include "estimate/list/section_text.h"
#include "estimate/list/shape_names.h"
#include "estimate/list/value_texts.h"
#include "text/folded.h"

#include <algorithm>

namespace estimate::csv {
namespace {

// The columns that the list's table also has carry its titles; the inputs
// are named after the calculator's boxes, and also read by the table's
// titles, so that what a spreadsheet saves of a pasted list reads back.
struct ColumnNames {
    std::string_view header;
    // Another name read: the list window's title where it differs, or the
    // header that older files have; else empty.
    std::string_view title;
};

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
    {ColumnTitle(ListColumn::TotalMetres), {}},
    {ColumnTitle(ListColumn::Area), {}},
    {ColumnTitle(ListColumn::Mass), {}},
    {ColumnTitle(ListColumn::MassPerMetre), {}},
    {ColumnTitle(ListColumn::MetresPerTonne), {}},
    {ColumnTitle(ListColumn::Price), "Цена, руб/кг"},
    {ColumnTitle(ListColumn::PriceBasis), {}},
    {ColumnTitle(ListColumn::Coating), {}},
    {ColumnTitle(ListColumn::Cost), {}},
    {"Ошибка", {}},
    {"S бок, мм.кв.", ColumnTitle(ListColumn::LateralArea)},
    {ColumnTitle(ListColumn::Section), {}},
    {ColumnTitle(ListColumn::Number), {}},
    // Not "Масса, кг", the mass that the export and vemlo-calc write.
    {"Масса заказа, кг", "Масса заказа"},
}};

// The columns that give a row something of a pipe.
constexpr std::array<Column, 11> PipeColumns = {
    Column::Shape,   Column::Size,     Column::Height,     Column::Wall,
    Column::Radius,  Column::Length,   Column::Count,      Column::Alloy,
    Column::Section, Column::Decimals, Column::WantedMass,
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

// The names a header is matched against, folded once: a header of many
// fields, each folded and compared with every name, folded them again for
// every field.
struct FoldedNames {
    std::string header;
    std::string title; // empty where the column has none
};
const std::array<FoldedNames, ColumnCount>& FoldedColumnNames() {
    static const std::array<FoldedNames, ColumnCount> folded = [] {
        std::array<FoldedNames, ColumnCount> names;
        for (std::size_t column = 0; column < ColumnCount; ++column) {
            names[column].header = text::Folded(Names[column].header);
            if (!Names[column].title.empty())
                names[column].title = text::Folded(Names[column].title);
        }
        return names;
    }();
    return folded;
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

ColumnMap::ColumnMap(const Record& header) {
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string name = text::Folded(header[i]);
        bool known = false;
        for (std::size_t column = 0; column < ColumnCount; ++column) {
            const FoldedNames& names = FoldedColumnNames()[column];
            if (name != names.header && (names.title.empty() || name != names.title))
                continue;
            known = true;
            if (!columns_[column])
                columns_[column] = i;
        }
        if (!known && !name.empty())
            unknown_.push_back(header[i]);
    }
}

bool ColumnMap::readsPipes() const {
    // Not std::ranges: the browser's build has the C++ library of LLVM 14.
    return std::any_of(PipeColumns.begin(), PipeColumns.end(),
                       [&](Column column) { return at(column).has_value(); });
}

ListRow RowFromRecord(std::span<const std::string_view> fields, const ColumnMap& columns) {
    ListRow row;
    RowFromRecord(fields, columns, row);
    return row;
}

void RowFromRecord(std::span<const std::string_view> fields, const ColumnMap& columns,
                   ListRow& row) {
    Position& position = row.position;
    // A number text may have a decimal point, as spreadsheets write it.
    const auto number = [&](std::string& text, Column column) {
        const std::string_view field = Field(fields, columns.at(column));
        SetText(text, field);
        // Most have none: a look at the few bytes costs less than a call.
        if (std::find(field.begin(), field.end(), '.') != field.end())
            calc::MakeDecimalComma(text);
    };
    SetText(position.name, Field(fields, columns.at(Column::Name)));
    for (const calc::PipeInput input : calc::AllPipeInputs)
        number(position.input(input), InputColumns[static_cast<std::size_t>(input)]);
    if (columns.at(Column::Shape) || !columns.at(Column::Section)) {
        const std::string_view shape = Field(fields, columns.at(Column::Shape));
        position.shape = ShapeFromName(shape);
        row.unknownShape = position.shape ? std::string_view() : shape;
    } else {
        const std::string_view section = Field(fields, columns.at(Column::Section));
        position.shape = ShapeFromSectionText(section);
        row.unknownShape = position.shape ? std::string_view() : section;
        if (position.shape)
            SetSectionFromEditText(position, section);
    }
    const std::string_view alloy = Field(fields, columns.at(Column::Alloy));
    position.alloy = alloys::FindAlloy(alloy);
    row.unknownAlloy = position.alloy ? std::string_view() : alloy;
    number(position.decimals, Column::Decimals);
    number(position.price, Column::Price);
    number(position.coatingPerSquareMetre, Column::Coating);
    const std::string_view basis = Field(fields, columns.at(Column::PriceBasis));
    position.priceBasis = PriceBasisFromText(basis);
    row.unknownPriceBasis = position.priceBasis ? std::string_view() : basis;
    // A mass in place of a count: the count that makes it, or the row keeps
    // the mass to say why none does.
    row.wantedMass.clear();
    std::string& count = position.input(calc::PipeInput::Count);
    const std::string_view mass = Field(fields, columns.at(Column::WantedMass));
    if (!count.empty() || mass.empty())
        return;
    const MassOrder order = OrderByMass(position, mass);
    if (order.fault == MassOrderFault::None)
        count = order.position.input(calc::PipeInput::Count);
    else
        SetText(row.wantedMass, mass);
}

namespace {

void MakeOutputTexts(const Position& position, const PositionValues& values, OutputTexts& texts) {
    texts.metres = MetresText(values);
    texts.area = SquareMetresText(values);
    // Not computed, and so empty, for a row that is no pipe.
    const double decimals = calc::NumberFromText(position.decimals).value_or(0.0);
    texts.massPerMetre = ShownText(values.massPerMetre, decimals);
    texts.metresPerTonne = ShownText(values.metresPerTonne, decimals);
    texts.cost = values.cost ? MoneyText(*values.cost) : std::string();
}

} // namespace

std::vector<Record> TotalsRecords(const std::vector<OfferLine>& lines, const ColumnMap& columns,
                                  std::size_t width) {
    std::vector<Record> records;
    const std::optional<std::size_t> name = columns.at(Column::Name);
    const std::optional<std::size_t> cost = columns.at(Column::Cost);
    if (!name || !cost)
        return records;
    for (const OfferLine& line : lines) {
        Record& record = records.emplace_back(width);
        record[*name] = line.label;
        record[*cost] = Ungrouped(line.amount);
    }
    return records;
}

bool IsTotalsRecord(std::span<const std::string_view> fields, const ColumnMap& columns) {
    const std::optional<std::size_t> name = columns.at(Column::Name);
    const std::optional<std::size_t> cost = columns.at(Column::Cost);
    if (!name || *name >= fields.size() || !IsOfferLineLabel(fields[*name]))
        return false;
    for (std::size_t at = 0; at < fields.size(); ++at) {
        if (at != *name && at != cost && !fields[at].empty())
            return false;
    }
    return true;
}

Record ExportRecord(const Position& position, const PositionValues& values) {
    OutputTexts texts;
    MakeOutputTexts(position, values, texts);
    Record record(ExportedColumnCount);
    const auto set = [&](Column column, std::string text) {
        record[static_cast<std::size_t>(column)] = std::move(text);
    };
    set(Column::Name, position.name);
    if (position.shape)
        set(Column::Shape, std::string(calc::ShapeName(*position.shape)));
    for (const calc::PipeInput input : calc::AllPipeInputs)
        set(InputColumns[static_cast<std::size_t>(input)], position.input(input));
    if (position.alloy && *position.alloy < alloys::AlloyCount)
        set(Column::Alloy, std::string(alloys::AlloyCatalogue[*position.alloy].listText));
    set(Column::Decimals, position.decimals);
    set(Column::TotalMetres, std::move(texts.metres));
    set(Column::Area, std::move(texts.area));
    set(Column::Mass, values.massText);
    set(Column::MassPerMetre, std::move(texts.massPerMetre));
    set(Column::MetresPerTonne, std::move(texts.metresPerTonne));
    set(Column::Price, position.price);
    if (position.priceBasis)
        set(Column::PriceBasis, std::string(PriceBasisUnit(*position.priceBasis)));
    set(Column::Coating, position.coatingPerSquareMetre);
    set(Column::Cost, std::move(texts.cost));
    set(Column::Error, PositionFaultText(position, values));
    return record;
}

void FillOutputs(Fields& fields, const ColumnMap& columns, const ListRow& row,
                 const PositionValues& values, OutputTexts& texts) {
    MakeOutputTexts(row.position, values, texts);
    texts.error = RowFaultText(row, values);
    const auto set = [&](Column column, std::string_view text) {
        const std::optional<std::size_t> index = columns.at(column);
        if (!index)
            return;
        if (*index >= fields.size())
            fields.resize(*index + 1);
        fields[*index] = text;
    };
    // The count that a mass gave, where the file may give one.
    if (columns.at(Column::WantedMass))
        set(Column::Count, row.position.input(calc::PipeInput::Count));
    set(Column::TotalMetres, texts.metres);
    set(Column::Area, texts.area);
    set(Column::LateralArea, values.lateralAreaText);
    set(Column::Mass, values.massText);
    set(Column::MassPerMetre, texts.massPerMetre);
    set(Column::MetresPerTonne, texts.metresPerTonne);
    set(Column::Cost, texts.cost);
    set(Column::Error, texts.error);
}

} // namespace estimate::csv
