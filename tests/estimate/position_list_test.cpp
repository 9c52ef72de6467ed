#include "calc/number_text.h"
#include "estimate/position_list.h"
#include "estimate/value_texts.h"
#include "pipe_row.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using calc::ShapeKind;
using estimate::PositionList;
using Row = estimate::ListRow;

using estimate_test::PipeRow;

// Each piece of a third of a metre: the window shows every mass rounded, the
// total is the rounded sum of the unrounded masses.
std::vector<Row> ThreeThirds() {
    std::vector<Row> rows;
    for (const char* name : {"a", "b", "c"})
        rows.push_back(PipeRow(name, ShapeKind::Round, {"20", "", "2", "", "333", "1"}, "2"));
    return rows;
}

std::vector<std::string> Names(const PositionList& list) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < list.size(); ++i)
        names.push_back(list.row(i).position.name);
    return names;
}

std::vector<Row> RowsOf(const PositionList& list) {
    std::vector<Row> rows;
    for (std::size_t i = 0; i < list.size(); ++i)
        rows.push_back(list.row(i));
    return rows;
}

// A copy, such as the one the kept list's writer takes, stays as it was
// whatever is done to the list after, and its rows keep their values.
TEST(PositionList, CopyStaysAsItWasWhenTheListChanges) {
    PositionList list;
    list.insert(0, ThreeThirds());
    const PositionList copy = list;
    const std::vector<Row> before = RowsOf(list);
    list.replace(0, PipeRow("x", ShapeKind::Round, {"40", "", "4", "", "999", "2"}, "3"));
    list.remove(1, 1);
    list.insert(0, ThreeThirds());
    list.move(0, 3);
    EXPECT_EQ(RowsOf(copy), before);
    EXPECT_EQ(copy.values(0).massText, list.values(4).massText);
    EXPECT_EQ(copy.totals().mass, 3 * copy.values(0).pipe.mass);
}

TEST(PositionList, KeepsEachRowsValuesInStepWithItsRow) {
    PositionList list;
    list.insert(0, ThreeThirds());
    list.insert(
        1, std::vector{PipeRow("d", ShapeKind::Square, {"40", "", "2", "3", "6000", "10"}, "3")});
    list.move(0, 3);
    list.move(3, 1);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"d", "a", "b", "c"}));
    const std::vector<Row> removed = list.remove(2, 1);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].position.name, "b");
    list.replace(0, PipeRow("e", ShapeKind::Round, {"30", "", "3", "", "1000", "2"}, "1"));
    list.reorder(std::vector<std::size_t>{2, 0, 1});
    list.replaceEach(
        std::vector<std::size_t>{2, 0},
        std::vector{PipeRow("f", ShapeKind::Round, {"25", "", "1", "", "500", "4"}, "2"),
                    PipeRow("g", ShapeKind::Square, {"30", "", "2", "", "700", "1"}, "2")});
    EXPECT_EQ(Names(list), (std::vector<std::string>{"g", "e", "f"}));

    ASSERT_EQ(list.size(), 3u);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const calc::PipeResults window =
            calc::ComputePipe(estimate::PipeInputsOf(list.row(i).position));
        EXPECT_EQ(list.values(i).massText, window.mass) << list.row(i).position.name;
        EXPECT_EQ(list.values(i).lateralAreaText, window.lateralArea.value_or(""));
    }
}

TEST(PositionList, TotalsAreRoundedOnceFromUnroundedSums) {
    PositionList list;
    list.insert(0, ThreeThirds());
    Row invalid = PipeRow("broken", ShapeKind::Round, {"20", "", "11", "", "1000", "1"}, "5");
    list.insert(3, std::vector{invalid});
    EXPECT_EQ(list.faultText(3), "Стенка больше половины диаметра");

    const estimate::Totals& totals = list.totals();
    EXPECT_EQ(totals.validCount, 3u);
    EXPECT_EQ(totals.invalidCount, 1u);
    EXPECT_EQ(totals.mass, list.values(0).pipe.mass * 3); // the same mass three times
    // Each row shows 0,1 kg; three of them weigh 0,31 once rounded.
    EXPECT_EQ(list.values(0).massText, "0,1");
    EXPECT_EQ(list.totalsDecimals(), 2.0); // the invalid row's 5 decimals do not count
    const estimate::TotalsTexts texts = list.totalsTexts();
    EXPECT_EQ(texts.mass, "0,31");
    EXPECT_EQ(texts.areaSquareMetres, "0,06276902");
    EXPECT_EQ(texts.cost, "");
}

TEST(PositionList, TotalsAfterEditsEqualAFreshSum) {
    PositionList edited;
    edited.insert(0, ThreeThirds());
    edited.replace(1, PipeRow("b", ShapeKind::Round, {"21,7", "", "1,3", "", "777", "3"}, "2"));
    edited.remove(0, 1);

    PositionList fresh;
    fresh.assign(RowsOf(edited));
    EXPECT_EQ(edited.totals().mass, fresh.totals().mass);
    EXPECT_EQ(edited.totals().areaSquareMetres, fresh.totals().areaSquareMetres);
}

TEST(SquareMetresText, MovesTheWindowsDigits) {
    PositionList list;
    list.insert(
        0,
        std::vector{PipeRow("a", ShapeKind::Round, {"20", "", "2", "", "1000", "1"}, "2"),
                    PipeRow("f", ShapeKind::GivenArea, {"113,1", "", "", "", "1000", "1"}, "2")});
    EXPECT_EQ(list.values(0).lateralAreaText, "62831,85");
    EXPECT_EQ(estimate::SquareMetresText(list.values(0)), "0,06283185");
    EXPECT_EQ(estimate::SquareMetresText(list.values(1)), "");
}

TEST(TotalsTexts, CostToTheKopeckAndNothingWithoutValidRows) {
    PositionList list;
    EXPECT_EQ(list.totalsTexts().mass, "");
    Row priced = PipeRow("a", ShapeKind::Round, {"20", "", "2", "", "1000", "1"}, "0");
    priced.position.pricePerKilogram = "333,333";
    list.insert(0, std::vector{priced, priced});
    const estimate::TotalsTexts texts = list.totalsTexts();
    EXPECT_EQ(texts.mass, "1"); // 2 × 0,339 kg
    EXPECT_EQ(texts.cost, calc::TextFromNumber(
                              *calc::RoundToDecimals(2 * list.values(0).pipe.mass * 333.333, "2")));
}

} // namespace
