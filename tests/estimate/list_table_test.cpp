/*
 * Tests SortedRows, which returns the list's row indices in order of one column's cells. It uses
 * four round pipes that differ only in name and length.
 */
#include "estimate/list/list_table.h"
#include "tests/estimate/pipe_row.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct SortCase {
    const char* name;
    estimate::ListColumn column;
    bool descending;
    std::vector<std::size_t> rows;

    friend void PrintTo(const SortCase& row, std::ostream* os) { *os << row.name; }
};

class SortedRowsTest : public testing::TestWithParam<SortCase> {};

// Lengths 900, 10000, empty, 2000: numbers, not texts ("10000" < "900"); names
// "б", "а", "", "а" keep the order of equal ones.
TEST_P(SortedRowsTest, OrdersByTheColumnsCells) {
    using calc::ShapeKind;
    using estimate_test::PipeRow;
    estimate::PositionList list;
    list.assign({PipeRow("б", ShapeKind::Round, {"20", "", "2", "", "900", "1"}, "2"),
                 PipeRow("а", ShapeKind::Round, {"20", "", "2", "", "10000", "1"}, "2"),
                 PipeRow("", ShapeKind::Round, {"20", "", "2", "", "", "1"}, "2"),
                 PipeRow("а", ShapeKind::Round, {"20", "", "2", "", "2000", "1"}, "2")});
    // In every case the row with the empty cell comes last, in descending order as in ascending.
    // The two rows named «а» stay as 1 then 3 either way, and lengths sort as numbers, so 10000
    // comes after 2000.
    EXPECT_EQ(estimate::SortedRows(list, GetParam().column, GetParam().descending),
              GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Columns, SortedRowsTest,
    testing::Values(SortCase{"LengthAscending", estimate::ListColumn::Length, false, {0, 3, 1, 2}},
                    SortCase{"LengthDescending", estimate::ListColumn::Length, true, {1, 3, 0, 2}},
                    SortCase{"NameAscending", estimate::ListColumn::Name, false, {1, 3, 0, 2}},
                    SortCase{"NameDescending", estimate::ListColumn::Name, true, {0, 1, 3, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
