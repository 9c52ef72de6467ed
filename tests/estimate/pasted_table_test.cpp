/*
 * Tests the reading of text pasted from a spreadsheet. ReadPastedTable splits the text into rows
 * of cells: rows end at LF or CRLF, cells are split at tabs, and a quoted cell may hold line
 * breaks, tabs and doubled quotes. PastedNumberText turns one pasted cell into the list's own
 * number text.
 */
#include "estimate/formats/pasted_table.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

using estimate::PastedRow;

// The expected rows, each written as a brace list of its cell texts.
struct TableCase {
    const char* name;
    std::string text;
    std::vector<PastedRow> rows;

    friend void PrintTo(const TableCase& row, std::ostream* os) { *os << row.name; }
};

class PastedTableTest : public testing::TestWithParam<TableCase> {};

TEST_P(PastedTableTest, ReadsTheSpreadsheetsCells) {
    EXPECT_EQ(estimate::ReadPastedTable(GetParam().text), GetParam().rows);
}

// A final line end adds no empty row, but trailing tabs keep their empty cells. Under a list, the
// lines carrying the offer's totals labels are dropped and only the first row stays.
INSTANTIATE_TEST_SUITE_P(
    Texts, PastedTableTest,
    testing::Values(
        TableCase{"OneCell", "385,5\n", {{"385,5"}}},
        TableCase{"ColumnWithoutLastLineEnd", "1000\n2000\n3000", {{"1000"}, {"2000"}, {"3000"}}},
        TableCase{
            "RowsWithCrLf", "Труба\t20×2\r\n\t40×2×3\r\n", {{"Труба", "20×2"}, {"", "40×2×3"}}},
        TableCase{"EmptyCellsAtTheEnd", "a\t\t\n", {{"a", "", ""}}},
        TableCase{"QuotedCellWithBreakTabAndQuote",
                  "\"Труба \"\"А\"\"\n\tвторая\"\t5\n",
                  {{"Труба \"А\"\n\tвторая", "5"}}},
        TableCase{"Nothing", "", {}},
        TableCase{"TotalsUnderTheList",
                  "1\tИтого\t\t270,00\n\tИтого без НДС\t\t270,00\n\tНДС 22 %\t\t59,40\n\tБез "
                  "НДС\t\t\n",
                  {{"1", "Итого", "", "270,00"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// kept is the text the list stores for the pasted one.
struct NumberCase {
    const char* name;
    std::string pasted;
    std::string kept;

    friend void PrintTo(const NumberCase& row, std::ostream* os) { *os << row.name; }
};

class PastedNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(PastedNumberTest, TakesTheCoresText) {
    EXPECT_EQ(estimate::PastedNumberText(GetParam().pasted), GetParam().kept);
}

// Grouping blanks (space, no-break, thin and narrow no-break) are removed, a point becomes a
// comma, and trailing fractional zeros go. Text that is not one number, such as words or two
// points, comes back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Numbers, PastedNumberTest,
    testing::Values(NumberCase{"Comma", "385,5", "385,5"}, NumberCase{"Point", "385.5", "385,5"},
                    NumberCase{"TrailingZeros", "1000.50", "1000,5"},
                    NumberCase{"GroupedWithSpace", "12 345,6", "12345,6"},
                    NumberCase{"GroupedWithNoBreakSpace", "12\u00A0345", "12345"},
                    NumberCase{"GroupedWithThinSpace", "1\u2009234\u202F567", "1234567"},
                    NumberCase{"Negative", "-3.25", "-3,25"},
                    NumberCase{"TextStaysAsItIs", "двадцать", "двадцать"},
                    NumberCase{"TwoPointsStayAsTheyAre", "1.2.3", "1.2.3"},
                    NumberCase{"EmptyStaysEmpty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
