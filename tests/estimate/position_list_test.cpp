/*
 * Tests PositionList, which holds an estimate's rows with each row's computed values and the
 * list's totals, and the texts that cells, totals and edits show. Rows are built with PipeRow and
 * changed through insert, replace, remove, move, reorder, replaceEach and assign. The tests check
 * that values stay in step with their rows and that totals are rounded once from unrounded sums.
 * They also check that money is kept to the kopeck and summed as shown, and that typed or pasted
 * texts are refused or noted with Russian messages.
 */
#include "alloys/alloy_lookup.h"
#include "calc/count_text.h"
#include "calc/number_text.h"
#include "estimate/list/list_table.h"
#include "estimate/list/position_list.h"
#include "estimate/list/value_texts.h"
#include "pipe_row.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <string_view>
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

// Copies every row out so a whole list can be compared before and after edits.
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
    // The copy is taken before any edit, and the edits that follow cover replace, remove, insert
    // and move, so any state shared with the copy would show.
    const PositionList copy = list;
    const std::vector<Row> before = RowsOf(list);
    list.replace(0, PipeRow("x", ShapeKind::Round, {"40", "", "4", "", "999", "2"}, "3"));
    list.remove(1, 1);
    list.insert(0, ThreeThirds());
    list.move(0, 3);
    EXPECT_EQ(RowsOf(copy), before);
    // After three fresh rows go in at 0 and row 0 moves to 3, index 4 holds an original third, so
    // its mass text must match the copy's row 0.
    EXPECT_EQ(copy.values(0).massText, list.values(4).massText);
    // The copy's totals are three of its identical masses, summed unrounded.
    EXPECT_EQ(copy.totals().mass, 3 * copy.values(0).pipe.mass);
}

TEST(PositionList, KeepsEachRowsValuesInStepWithItsRow) {
    PositionList list;
    list.insert(0, ThreeThirds());
    list.insert(
        1, std::vector{PipeRow("d", ShapeKind::Square, {"40", "", "2", "3", "6000", "10"}, "3")});
    // move takes a row out and puts it at the target index: [a,d,b,c] becomes [d,b,c,a], then
    // [d,a,b,c].
    list.move(0, 3);
    list.move(3, 1);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"d", "a", "b", "c"}));
    const std::vector<Row> removed = list.remove(2, 1);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].position.name, "b");
    list.replace(0, PipeRow("e", ShapeKind::Round, {"30", "", "3", "", "1000", "2"}, "1"));
    // reorder gives, for each new position, the old index it takes: {2,0,1} turns [e,a,c] into
    // [c,e,a].
    list.reorder(std::vector<std::size_t>{2, 0, 1});
    // Indices and rows pair in order, so index 2 becomes f and index 0 becomes g.
    list.replaceEach(
        std::vector<std::size_t>{2, 0},
        std::vector{PipeRow("f", ShapeKind::Round, {"25", "", "1", "", "500", "4"}, "2"),
                    PipeRow("g", ShapeKind::Square, {"30", "", "2", "", "700", "1"}, "2")});
    EXPECT_EQ(Names(list), (std::vector<std::string>{"g", "e", "f"}));

    ASSERT_EQ(list.size(), 3u);
    // Each row's stored values must equal ComputePipe run on its inputs, which catches values left
    // behind by any of the edits above.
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
    // A wall of 11 on a diameter of 20 is more than half the diameter, so the row is invalid and
    // carries a fault text.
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
    // No row has a price, so the cost total is empty rather than 0,00.
    EXPECT_EQ(texts.cost, "");
    // Three pieces of 333 mm, to the millimetre, in the totals row.
    EXPECT_EQ(estimate::TotalsCellText(list, estimate::ListColumn::TotalMetres), "0,999");
}

TEST(PositionList, TotalsAfterEditsEqualAFreshSum) {
    PositionList edited;
    edited.insert(0, ThreeThirds());
    edited.replace(1, PipeRow("b", ShapeKind::Round, {"21,7", "", "1,3", "", "777", "3"}, "2"));
    edited.remove(0, 1);

    PositionList fresh;
    // assign computes the totals from scratch; equality down to the last bit shows the edits
    // update the sums without drift.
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
    // The area text is in mm², as the window shows it; SquareMetresText moves the point six
    // places, so 62831,85 mm² is 0,06283185 m².
    EXPECT_EQ(list.values(0).lateralAreaText, "62831,85");
    EXPECT_EQ(estimate::SquareMetresText(list.values(0)), "0,06283185");
    // A given-area row has no lateral area, so its m² text is empty.
    EXPECT_EQ(estimate::SquareMetresText(list.values(1)), "");
}

// Areas under a square millimetre at up to fifteen decimals: the m² cell
// shows every one the window shows, and its digits are the window's, moved.
TEST(SquareMetresText, ShowsEveryTinyAreaAtAnyDecimals) {
    // 4 diameters × 3 lengths × 16 decimal settings give 192 rows, many with areas under a square
    // millimetre.
    std::vector<Row> rows;
    for (const char* diameter : {"0,001", "0,013", "0,1", "0,3"}) {
        for (const char* length : {"1", "3", "0,7"}) {
            for (int decimals = 0; decimals <= 15; ++decimals)
                rows.push_back(PipeRow("a", ShapeKind::Round, {diameter, "", "0", "", length, "1"},
                                       calc::TextFromCount(static_cast<std::size_t>(decimals))));
        }
    }
    PositionList list;
    list.assign(rows);
    std::size_t tiny = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string& window = list.values(i).lateralAreaText;
        const std::string squareMetres = estimate::SquareMetresText(list.values(i));
        ASSERT_FALSE(window.empty());
        // A window showing 0 is allowed, but more than half must show a digit, or the test could
        // pass on zeros alone.
        tiny += window != "0" ? 1 : 0;
        // Moving the m² text back six places must give the mm² text exactly, so no digit is
        // dropped or added.
        EXPECT_EQ(calc::TextTimesPowerOfTen(squareMetres, 6), window)
            << window << " at " << list.row(i).position.decimals;
        EXPECT_EQ(estimate::CellText(list, i, estimate::ListColumn::Area), squareMetres);
    }
    EXPECT_GT(tiny, list.size() / 2);
}

TEST(TotalsTexts, CostToTheKopeckAndNothingWithoutValidRows) {
    PositionList list;
    // An empty list has no valid rows, so even the mass total is empty.
    EXPECT_EQ(list.totalsTexts().mass, "");
    Row priced = PipeRow("a", ShapeKind::Round, {"20", "", "2", "", "1000", "1"}, "0");
    priced.position.price = "333,333";
    list.insert(0, std::vector{priced, priced});
    const estimate::TotalsTexts texts = list.totalsTexts();
    // 2 × 0,305 kg to no decimals would be 1: two significant digits stay.
    EXPECT_EQ(texts.mass, "0,61");
    // Each line charges its mass as shown: 0,31 · 333,333 = 103,33.
    EXPECT_EQ(estimate::CellText(list, 0, estimate::ListColumn::Cost), "103,33");
    // The cost total sums the line amounts shown, 2 · 103,33, not the rounded product of the total
    // mass and the price.
    EXPECT_EQ(texts.cost, "206,66");
}

} // namespace

namespace money {

// "1 234,50" in kopecks, from the text alone.
long long Kopecks(const std::string& shown) {
    // Grouping blanks are removed first so the text parses as one number.
    const std::string plain = estimate::Ungrouped(shown);
    EXPECT_EQ(plain.size() - plain.find(','), 3u) << shown; // two decimals, always
    // llround after scaling by 100 absorbs the double's error: 103,33 · 100 may come out a hair
    // under 10333 and still rounds to it.
    return std::llround(*calc::NumberFromText(plain) * 100);
}

// As on an invoice: whatever the prices, the total is the sum of the line
// amounts that the list shows.
TEST(TotalsTexts, CostIsTheSumOfTheLineAmountsShownForAThousandRandomLists) {
    // A fixed seed makes every run draw the same thousand lists.
    std::mt19937 random(20260101);
    std::uniform_int_distribution<int> rows(1, 30);
    // number(scale) is 0,01 to 999,99 times scale: inputs up to 999,99 with scale 1, lengths up to
    // 99 999 with scale 100, and prices up to 9 999,9 with scale 10.
    std::uniform_int_distribution<int> hundredths(1, 99'999);
    const auto number = [&](int scale) {
        return calc::TextFromNumber(hundredths(random) / 100.0 * scale);
    };
    for (int list = 0; list < 1000; ++list) {
        std::vector<Row> items;
        for (int i = rows(random); i > 0; --i) {
            Row row = PipeRow("", ShapeKind::Round, {"", "", "", "", "", ""}, "2");
            // The wall is fixed at 0,5 and the count runs from 1 to 50, so small random diameters
            // make some rows invalid.
            row.position.inputs = {number(1),   "",
                                   "0,5",       "",
                                   number(100), calc::TextFromCount(1 + hundredths(random) % 50)};
            row.position.price = number(10);
            // Every third row also gets a coating per square metre, so coated lines are summed as
            // well.
            if (i % 3 == 0)
                row.position.coatingPerSquareMetre = number(1);
            items.push_back(row);
        }
        PositionList positions;
        positions.assign(std::move(items));
        long long lines = 0;
        for (std::size_t i = 0; i < positions.size(); ++i) {
            // Invalid rows show no cost and are skipped, as the total skips them.
            if (positions.values(i).valid())
                lines += Kopecks(estimate::CellText(positions, i, estimate::ListColumn::Cost));
        }
        // A list with no valid row has an empty cost total, which Kopecks cannot parse, so that
        // list is not compared.
        if (lines > 0) {
            ASSERT_EQ(Kopecks(positions.totalsTexts().cost), lines) << "list " << list;
        }
    }
}

TEST(MoneyText, KeepsTwoDecimalsAndGroupsThousandsOnlyWhenShown) {
    // text is MoneyText's plain form and shown is its grouped form. Rounding is half away from
    // zero (0,005 to 0,01, -0,005 to -0,01), and a negative amount that rounds to zero loses its
    // sign. Infinity gives empty text, and 1E16, past the kopecks, is written in exponent form.
    const struct {
        double roubles;
        std::string_view text;
        std::string_view shown;
    } cases[] = {
        {20898.6, "20898,60", "20\u202F898,60"},
        {0.5, "0,50", "0,50"},
        {999, "999,00", "999,00"},
        {1000, "1000,00", "1\u202F000,00"},
        {1234567.891, "1234567,89", "1\u202F234\u202F567,89"},
        {-1234567.891, "-1234567,89", "-1\u202F234\u202F567,89"},
        {-1.006, "-1,01", "-1,01"},
        {-0.004, "0,00", "0,00"},
        {0.005, "0,01", "0,01"},
        {-0.005, "-0,01", "-0,01"},
        {std::numeric_limits<double>::infinity(), "", ""},
        {1e16, "1E+16", "1E+16"},
    };
    for (const auto& [roubles, text, shown] : cases) {
        EXPECT_EQ(estimate::MoneyText(roubles), text) << roubles;
        EXPECT_EQ(estimate::Grouped(estimate::MoneyText(roubles)), shown) << roubles;
        // Ungrouped must undo Grouped exactly for every case, including the empty and exponent
        // texts.
        EXPECT_EQ(estimate::Ungrouped(shown), text);
    }
}

} // namespace money

namespace trade {

using estimate::ListColumn;

// Ø20×2 of АД31 weighs 0,3064938 kg a metre (position_test.cpp), 3262,709
// metres a tonne: the cells round them to the row's decimals, keeping two
// significant digits, and group thousands.
TEST(CellText, ShowsTheTradesUnitsWithTheRowsDecimals) {
    const std::size_t ad31 = *alloys::FindAlloy("АД31");
    std::vector<Row> rows = {
        PipeRow("", ShapeKind::Round, {"20", "", "2", "", "6000", "10"}, "2", ad31),
        PipeRow("", ShapeKind::Round, {"20", "", "2", "", "6000", "1"}, "0", ad31),
        PipeRow("", ShapeKind::Round, {"20", "", "2", "", "2500,5", "3"}, "4", ad31),
        PipeRow("", ShapeKind::Round, {"20", "", "11", "", "1000", "1"}, "2", ad31),
    };
    // Only row 0 is priced, per tonne. Its 10 pieces of 6 m are 60 m, and 60 · 0,3064938 = 18,39
    // kg as shown, so the cost is 0,01839 · 385 500 = 7 089,345, rounded half up.
    rows[0].position.price = "385500";
    rows[0].position.priceBasis = estimate::PriceBasis::Tonne;
    PositionList list;
    list.assign(rows);
    const std::string thin(estimate::GroupSeparator);
    // Row 1 has no decimals yet shows 0,31 and 3 263, keeping two significant digits only where
    // rounding would lose them. Row 2 shows 3 · 2500,5 mm as 7,5015 m. Row 3, with a wall over
    // half the diameter, shows nothing.
    const struct {
        std::size_t row;
        ListColumn column;
        std::string text;
    } cases[] = {
        {0, ListColumn::TotalMetres, "60"},
        {0, ListColumn::MassPerMetre, "0,31"},
        {0, ListColumn::MetresPerTonne, "3" + thin + "262,71"},
        {0, ListColumn::Mass, "18,39"},
        {0, ListColumn::Price, "385500"},
        {0, ListColumn::PriceBasis, "т"},
        {0, ListColumn::Cost, "7" + thin + "089,35"}, // 0,01839 t at 385 500 руб/т
        {1, ListColumn::TotalMetres, "6"},
        {1, ListColumn::MassPerMetre, "0,31"}, // no decimals would leave "0"
        {1, ListColumn::MetresPerTonne, "3" + thin + "263"},
        {1, ListColumn::PriceBasis, "кг"},
        {2, ListColumn::TotalMetres, "7,5015"},
        {2, ListColumn::MassPerMetre, "0,3065"},
        {2, ListColumn::MetresPerTonne, "3" + thin + "262,709"},
        {3, ListColumn::TotalMetres, ""},
        {3, ListColumn::MassPerMetre, ""},
        {3, ListColumn::MetresPerTonne, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(estimate::CellText(list, c.row, c.column), c.text)
            << c.row << ": " << estimate::ColumnTitle(c.column);
}

// Metres a tonne run to thousands, grouped in the cells: the sort reads
// them as numbers all the same.
TEST(SortedRows, OrdersGroupedNumbers) {
    PositionList list;
    list.assign({PipeRow("", ShapeKind::Round, {"20", "", "2", "", "1000", "1"}, "2"),
                 PipeRow("", ShapeKind::Round, {"10", "", "1", "", "1000", "1"}, "2"),
                 PipeRow("", ShapeKind::Round, {"40", "", "4", "", "1000", "1"}, "2")});
    // The heaviest section has the fewest metres a tonne, so ascending metres (false) and
    // descending mass (true) both give 2, 0, 1. Metres over a thousand are grouped in their cells
    // yet must sort as numbers.
    EXPECT_EQ(estimate::SortedRows(list, ListColumn::MetresPerTonne, false),
              (std::vector<std::size_t>{2, 0, 1}));
    EXPECT_EQ(estimate::SortedRows(list, ListColumn::MassPerMetre, true),
              (std::vector<std::size_t>{2, 0, 1}));
}

// A file's basis that names none stays in the row, which says why it counts
// in no total.
TEST(CellText, KeepsAPriceBasisThatNamesNoneAndSaysWhy) {
    Row row = PipeRow("", ShapeKind::Round, {"20", "", "2", "", "1000", "1"}, "2");
    // reset leaves the row with no known basis, and unknownPriceBasis keeps the file's text to
    // show and to name in the fault.
    row.position.priceBasis.reset();
    row.unknownPriceBasis = "пуд";
    PositionList list;
    list.assign({row});
    EXPECT_EQ(estimate::CellText(list, 0, ListColumn::PriceBasis), "пуд");
    EXPECT_EQ(list.faultText(0), "Цена за «пуд»: нет такой единицы, есть кг, т, м и шт");
    // The row counts as invalid, so it adds to no total.
    EXPECT_EQ(list.totals().invalidCount, 1u);
}

} // namespace trade

namespace edits {

// A text is taken whole with a point or a comma, or refused whole with why.
TEST(EditRefusal, TakesAPointOrACommaAndRefusesAnyOtherText) {
    const estimate::Position position =
        PipeRow("", ShapeKind::Round, {"20", "", "2", "", "1000", "1"}, "2").position;
    using estimate::ListColumn;
    const struct {
        ListColumn column;
        std::string_view text;
        std::string_view why;
    } cases[] = {
        {ListColumn::Price, "385.5", ""},
        {ListColumn::Price, "385,5", ""},
        {ListColumn::Price, "", ""},
        {ListColumn::Price, "385,5р", "«385,5р» — не число"},
        {ListColumn::Price, "1.000,5", "«1.000,5» — не число"},
        // Blanks between thousands, as a pasted number has them.
        {ListColumn::Price, "385 000", ""},
        {ListColumn::Price, "385\u00A0000,5", ""},
        {ListColumn::Length, "6\u202F000", ""},
        {ListColumn::Decimals, "1 5", "«1 5» — не число"},
        {ListColumn::Length, "1000.5", ""},
        {ListColumn::Count, "4", ""},
        {ListColumn::Decimals, "3", ""},
        {ListColumn::Coating, "12.5", ""},
        {ListColumn::Section, "25.4×1.5", ""},
        {ListColumn::Section, "25.4×1.5.2", "«1,5,2» — не число"},
        {ListColumn::Name, "что угодно", ""},
        {ListColumn::PriceBasis, "т", ""},
        {ListColumn::PriceBasis, "руб/шт", ""},
        {ListColumn::PriceBasis, "", ""},
        {ListColumn::PriceBasis, "пуд", "«пуд» — не единица цены: кг, т, м или шт"},
    };
    // An empty why means the text is taken. A point reads as a decimal separator, and a blank is
    // taken only between groups of three digits. A refusal quotes the text as read, so 25.4×1.5.2
    // is named by its second part with commas, «1,5,2».
    for (const auto& [column, text, why] : cases)
        EXPECT_EQ(estimate::EditRefusal(position, column, text),
                  why.empty() ? std::nullopt : std::optional<std::string>(why))
            << text;
}

// A comma before exactly three digits may have meant thousands: where a
// length or an amount is typed so, the window says what it was read as.
TEST(DecimalCommaNote, NamesACommaThatMayHaveMeantThousands) {
    using estimate::ListColumn;
    const struct {
        ListColumn column;
        std::string_view text;
        std::string_view note;
    } cases[] = {
        {ListColumn::Price, "1,200",
         "«1,200» прочитано как 1,2: запятая отделяет дробную часть, не тысячи"},
        {ListColumn::Price, "1.200",
         "«1.200» прочитано как 1,2: запятая отделяет дробную часть, не тысячи"},
        {ListColumn::Length, "12 500,125",
         "«12 500,125» прочитано как 12\u202F500,125: запятая отделяет дробную часть, не тысячи"},
        {ListColumn::Coating, "0,500",
         "«0,500» прочитано как 0,5: запятая отделяет дробную часть, не тысячи"},
        {ListColumn::Price, "1,20", ""},
        {ListColumn::Price, "1,2000", ""},
        {ListColumn::Price, "385 000", ""},
        {ListColumn::Price, "1,2р0", ""},
        {ListColumn::Count, "1,200", ""},
        {ListColumn::Decimals, "1,200", ""},
    };
    // The note is given only for a price, length or coating whose separator is followed by exactly
    // three digits. Count and Decimals get none, nor do two or four digits, nor a text that is not
    // a number.
    for (const auto& [column, text, note] : cases)
        EXPECT_EQ(estimate::DecimalCommaNote(column, text), note) << text;
}

} // namespace edits
