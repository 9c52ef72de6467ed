/*
 * Checks the mapping between a CSV file's columns and the rows of the list. A ColumnMap built from
 * the header row gives each known column its index, and RowFromRecord turns a record's texts into
 * a ListRow. EvaluatePosition computes that row's values, and FillOutputs writes the results and
 * errors back into the record's output columns. ExportRecord writes a position as one record in
 * the order of ExportHeader.
 */
#include "estimate/formats/csv_columns.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using estimate::csv::Column;
using estimate::csv::ColumnMap;
using estimate::csv::Fields;
using estimate::csv::Record;

// Headers match regardless of letter case and of spaces around them, as " сплав " and "S БОК,
// ММ.КВ." show. An unknown header such as "Примечание" takes no column, and a column with no
// header, Wall here, maps to an empty optional.
TEST(ColumnMap, FindsColumnsByNameInAnyOrder) {
    const ColumnMap columns(
        {"Примечание", " сплав ", "Длина", "Форма", "S БОК, ММ.КВ.", "Размер", "Позиция"});
    EXPECT_EQ(columns.at(Column::Alloy), 1u);
    EXPECT_EQ(columns.at(Column::Length), 2u);
    EXPECT_EQ(columns.at(Column::Shape), 3u);
    EXPECT_EQ(columns.at(Column::LateralArea), 4u);
    EXPECT_EQ(columns.at(Column::Size), 5u);
    EXPECT_EQ(columns.at(Column::Name), 6u);
    EXPECT_FALSE(columns.at(Column::Wall).has_value());
}

// The shape written as "0" reads as Round, the alloy "АД00" reads as alloy 40, and the header
// "Неизвестно" is ignored. With a main dimension of 20 and a length of 1000, the lateral area
// π·20·1000 comes to 62831,85, shown with a decimal comma.
TEST(RowFromRecord, TakesTheTextsAsTheWindowWould) {
    const ColumnMap columns(
        {"Количество", "Сплав", "Форма", "Размер", "Стенка", "Длина", "Знаков", "Неизвестно"});
    const estimate::ListRow row = estimate::csv::RowFromRecord(
        Fields{"1", "АД00", "0", "20", "2", "1000", "2", "x"}, columns);
    EXPECT_EQ(row.position.shape, calc::ShapeKind::Round);
    EXPECT_EQ(row.position.alloy, 40u);
    EXPECT_EQ(row.position.input(calc::PipeInput::MainDimension), "20");
    EXPECT_EQ(row.position.input(calc::PipeInput::Height), ""); // no such column
    EXPECT_EQ(row.position.decimals, "2");
    const estimate::PositionValues values = estimate::EvaluatePosition(row.position);
    EXPECT_EQ(values.lateralAreaText, "62831,85");
    EXPECT_EQ(values.massText, "0,31");
}

// A row read into the one before keeps nothing of it.
TEST(RowFromRecord, IntoTheRowBeforeIsAsIntoANewOne) {
    // The first record leaves unknown texts in the row: shape "овальная", alloy "Сталь" and basis
    // "пуд". The second record has only four fields, and it must clear them all and fall back to
    // pricing per kilogram, as a fresh row would.
    const ColumnMap columns(
        {"Позиция", "Форма", "Размер", "Сплав", "Знаков", "Цена, руб/кг", "Цена за"});
    const Fields odd{"Длинное название позиции", "овальная", "20", "Сталь", "", "300", "пуд"};
    const Fields plain{"", "круглая", "20", "1560"};
    estimate::ListRow row;
    estimate::csv::RowFromRecord(odd, columns, row);
    estimate::csv::RowFromRecord(plain, columns, row);
    const estimate::ListRow fresh = estimate::csv::RowFromRecord(plain, columns);
    EXPECT_EQ(row.position, fresh.position);
    EXPECT_EQ(row.unknownShape, "");
    EXPECT_EQ(row.unknownAlloy, "");
    EXPECT_EQ(row.unknownPriceBasis, "");
    EXPECT_EQ(row.position.priceBasis, estimate::PriceBasis::Kilogram);
}

// The name labels each case in the test output, through PrintTo and the suite's name generator.
struct RowFaultCase {
    const char* name;
    Fields record;
    std::string error;

    friend void PrintTo(const RowFaultCase& row, std::ostream* os) { *os << row.name; }
};

class RowFaultTest : public testing::TestWithParam<RowFaultCase> {};

// The records are shorter than the nine headers, so FillOutputs must grow them to nine fields
// before it writes the mass and the error. The mass is written only when the row has no error.
TEST_P(RowFaultTest, SaysWhyInTheErrorColumn) {
    const ColumnMap columns({"Форма", "Размер", "Стенка", "Длина", "Количество", "Сплав", "Знаков",
                             "Масса, кг", "Ошибка"});
    Fields record = GetParam().record;
    const estimate::ListRow row = estimate::csv::RowFromRecord(record, columns);
    const estimate::PositionValues values = estimate::EvaluatePosition(row.position);
    estimate::csv::OutputTexts texts;
    estimate::csv::FillOutputs(record, columns, row, values, texts);
    ASSERT_EQ(record.size(), 9u);
    EXPECT_EQ(record[8], GetParam().error);
    EXPECT_EQ(record[7], GetParam().error.empty() ? "0,31" : "");
}

// "Круглая" with a capital still matches a shape, so that case fails on the alloy alone. The short
// row lacks both the count and the alloy, and the count's message is the one given.
INSTANTIATE_TEST_SUITE_P(
    Rows, RowFaultTest,
    testing::Values(
        RowFaultCase{"Valid", {"круглая", "20", "2", "1000", "1", "1010", "2"}, ""},
        RowFaultCase{"UnknownShape",
                     {"овальная", "20", "2", "1000", "1", "1010", "2"},
                     "Неизвестная форма сечения «овальная»"},
        RowFaultCase{
            "NoShape", {"", "20", "2", "1000", "1", "1010", "2"}, "Не задана форма сечения"},
        RowFaultCase{"UnknownAlloy",
                     {"Круглая", "20", "2", "1000", "1", "Сталь 20", "2"},
                     "Неизвестный сплав «Сталь 20»"},
        RowFaultCase{"NoAlloy", {"круглая", "20", "2", "1000", "1", "", "2"}, "Не выбран сплав"},
        RowFaultCase{
            "ShortRowMissesTheCount", {"круглая", "20", "2"}, "Не указано количество труб"}),
    [](const auto& info) { return std::string(info.param.name); });

// The name's semicolon stays in the field as it is. The shape and the alloy are written as names:
// "квадратная", and "1560 (АМг6)" for alloy 32. Comparing the sizes keeps the header and the
// record in step.
TEST(ExportRecord, HasEveryColumnInTheHeadersOrder) {
    estimate::Position position;
    position.name = "Стойка; левая";
    position.shape = calc::ShapeKind::Square;
    position.inputs = {"40", "", "2", "3", "6000", "10"};
    position.alloy = 32;
    position.decimals = "3";
    position.price = "350";
    const Record record =
        estimate::csv::ExportRecord(position, estimate::EvaluatePosition(position));
    EXPECT_EQ(estimate::csv::ExportHeader().size(), record.size());
    EXPECT_EQ(record, (Record{"Стойка; левая",
                              "квадратная",
                              "40",
                              "",
                              "2",
                              "3",
                              "6000",
                              "10",
                              "1560 (АМг6)",
                              "3",
                              "60",
                              "9,290973355",
                              "47,066",
                              "0,784",
                              "1274,81",
                              "350",
                              "кг",
                              "",
                              "16473,10", // 47,066 kg as shown · 350
                              ""}));
}

} // namespace
