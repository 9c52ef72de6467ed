#include "estimate/csv_columns.h"

#include "alloys/alloy_catalogue.h"
#include "alloys/alloy_lookup.h"
#include "calc/number_text.h"
#include "encoding/utf8.h"

#include <QString>

namespace estimate::csv {
namespace {

constexpr std::array<std::string_view, ColumnCount> Headers = {
    "Позиция",        "Форма",
    "Размер",         "Высота",
    "Стенка",         "Радиус",
    "Длина",          "Количество",
    "Сплав",          "Знаков",
    "S бок, мм.кв.",  "Масса, кг",
    "Цена, руб/кг",   "Покрытие, руб/м²",
    "Стоимость, руб", "Ошибка",
};

// The input columns, in the order of calc::PipeInput.
constexpr std::array<Column, calc::PipeInputCount> InputColumns = {
    Column::Size, Column::Height, Column::Wall, Column::Radius, Column::Length, Column::Count,
};

constexpr std::array<std::string_view, calc::ShapeKindCount> ShapeTexts = {
    "круглая", "квадратная", "прямоугольная", "площадь"};

QString Simplified(std::string_view text) {
    return encoding::FromUtf8(text).trimmed().toCaseFolded();
}

const std::string NoField;

const std::string& Field(const Record& record, std::optional<std::size_t> index) {
    return index && *index < record.size() ? record[*index] : NoField;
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
        const QString wanted = Simplified(Headers[column]);
        for (std::size_t i = 0; i < header.size() && !columns_[column]; ++i) {
            if (Simplified(header[i]) == wanted)
                columns_[column] = i;
        }
    }
}

std::optional<calc::ShapeKind> ShapeFromText(std::string_view text) {
    // Most files write a name exactly so, and need not be folded.
    for (std::size_t shape = 0; shape < ShapeTexts.size(); ++shape) {
        if (text == ShapeTexts[shape] ||
            (text.size() == 1 && static_cast<std::size_t>(text[0] - '0') == shape))
            return static_cast<calc::ShapeKind>(shape);
    }
    const QString wanted = Simplified(text);
    for (std::size_t shape = 0; shape < ShapeTexts.size(); ++shape) {
        if (wanted == Simplified(ShapeTexts[shape]) ||
            wanted == QString(QChar(static_cast<char16_t>(u'0' + shape))))
            return static_cast<calc::ShapeKind>(shape);
    }
    return std::nullopt;
}

std::string_view ShapeText(calc::ShapeKind shape) {
    return ShapeTexts[static_cast<std::size_t>(shape)];
}

Row RowFromRecord(const Record& record, const ColumnMap& columns) {
    Row row;
    RowFromRecord(record, columns, row);
    return row;
}

void RowFromRecord(const Record& record, const ColumnMap& columns, Row& row) {
    Position& position = row.position;
    position.name = Field(record, columns.at(Column::Name));
    const std::string& shape = Field(record, columns.at(Column::Shape));
    position.shape = ShapeFromText(shape);
    row.unknownShape = position.shape ? NoField : shape;
    for (const calc::PipeInput input : calc::AllPipeInputs)
        position.input(input) =
            Field(record, columns.at(InputColumns[static_cast<std::size_t>(input)]));
    const std::string& alloy = Field(record, columns.at(Column::Alloy));
    position.alloy = alloys::FindAlloy(alloy);
    row.unknownAlloy = position.alloy ? NoField : alloy;
    position.decimals = Field(record, columns.at(Column::Decimals));
    position.pricePerKilogram = Field(record, columns.at(Column::Price));
    position.coatingPerSquareMetre = Field(record, columns.at(Column::Coating));
}

std::string RowFaultText(const Row& row, const PositionValues& values) {
    if (!row.position.shape) {
        return row.unknownShape.empty() ? "Не задана форма сечения"
                                        : "Неизвестная форма сечения «" + row.unknownShape + "»";
    }
    if (!row.position.alloy && !row.unknownAlloy.empty())
        return "Неизвестный сплав «" + row.unknownAlloy + "»";
    return PositionFaultText(row.position, values);
}

std::string CostText(double cost) {
    return calc::TextFromNumber(calc::RoundToDecimals(cost, "2").value_or(cost));
}

Record ExportRecord(const Position& position, const PositionValues& values) {
    Record record(ColumnCount);
    const auto set = [&](Column column, std::string text) {
        record[static_cast<std::size_t>(column)] = std::move(text);
    };
    set(Column::Name, position.name);
    if (position.shape)
        set(Column::Shape, std::string(ShapeText(*position.shape)));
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
        set(Column::Cost, CostText(*values.cost));
    set(Column::Error, PositionFaultText(position, values));
    return record;
}

void FillOutputs(Record& record, const ColumnMap& columns, const Row& row,
                 const PositionValues& values) {
    const auto set = [&](Column column, const std::string& text) {
        const std::optional<std::size_t> index = columns.at(column);
        if (!index)
            return;
        if (*index >= record.size())
            record.resize(*index + 1);
        record[*index] = text;
    };
    set(Column::LateralArea, values.lateralAreaText);
    set(Column::Mass, values.massText);
    set(Column::Cost, values.cost ? CostText(*values.cost) : std::string());
    set(Column::Error, RowFaultText(row, values));
}

} // namespace estimate::csv
