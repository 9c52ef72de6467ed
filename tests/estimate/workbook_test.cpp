/*
 * Tests how the estimate's workbook cells and sheets are built. NumberCell must turn the window's
 * shown text into a cell kind, an exact value and a number format, and TextCell must clean and
 * shorten texts. CellName and FitColumns are tested on their own. ListWorkbook is tested on a
 * priced list: each row's cost under a markup, the totals as formulas that also carry their
 * values, the VAT rows with VAT added or included, and the cut sheet dropping its cost columns
 * under a markup.
 */
#include "estimate/formats/list_workbook.h"
#include "estimate/formats/workbook.h"
#include "estimate/offer/offer.h"
#include "pipe_row.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using estimate::CellLook;
using estimate::WorkbookCell;
using Kind = WorkbookCell::Kind;

// The format's decimals follow the digits shown after the comma: "0,305" has three, so
// "#,##0.000". Exponent texts keep their mantissa's digits, so "1,2345E-05" gives "0.0000E+00".
// The grouping space in the first case is dropped from the value.
TEST(WorkbookCellTest, NumberCellsShowTheDigitsTheyAreGiven) {
    struct Case {
        const char* shown;
        Kind kind;
        double value;
        const char* format;
    };
    const Case cases[] = {
        {"20\u202F898,60", Kind::Number, 20898.6, "#,##0.00"},
        {"0,305", Kind::Number, 0.305, "#,##0.000"},
        {"6000", Kind::Number, 6000.0, "#,##0"},
        {"-1,5", Kind::Number, -1.5, "#,##0.0"},
        {"0,000000000000001", Kind::Number, 1e-15, "#,##0.000000000000000"},
        // The largest and the smallest values as this program writes them.
        {"1,5E+16", Kind::Number, 1.5e16, "0.0E+00"},
        {"1,2345E-05", Kind::Number, 1.2345e-5, "0.0000E+00"},
        {"1E-05", Kind::Number, 1e-5, "0E+00"},
        // Typed texts that are no number stay what they are.
        {"385,5р", Kind::Text, 0.0, "@"},
        {"", Kind::Empty, 0.0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        const WorkbookCell cell = estimate::NumberCell(c.shown);
        EXPECT_EQ(cell.kind, c.kind);
        EXPECT_EQ(cell.text, c.shown);
        EXPECT_EQ(estimate::NumberFormatOf(cell), c.format);
        if (c.kind == Kind::Number) {
            // An exact comparison: parsing the shown text must give the same double as the
            // literal. The value is checked only for numbers.
            EXPECT_EQ(cell.value, c.value);
        }
    }
}

TEST(WorkbookCellTest, TextsHoldNothingAFileCannot) {
    // Control characters as the CSV export writes them, and bytes that are no UTF-8.
    EXPECT_EQ(estimate::TextCell("а\x01б\x7F\tв\n").text, "а\uFFFDб\uFFFD\tв\n");
    // A lone 0xC3 lead byte followed by 'y' is not valid UTF-8, so it becomes one U+FFFD.
    EXPECT_EQ(estimate::TextCell("x\xC3y").text, "x\uFFFDy");
    // A formula-like name is a text, as it stands.
    EXPECT_EQ(estimate::TextCell("=1+2").text, "=1+2");
    // An empty text gives an Empty cell, not a Text one.
    EXPECT_EQ(estimate::TextCell("").kind, Kind::Empty);

    // Cut to what a cell holds, counted in characters, not bytes.
    const std::string longName(estimate::MaxCellCharacters * 2, 'x');
    // Twice the limit of ASCII letters is cut to the limit less one, then "…". That is the limit
    // in characters but two more in bytes, since "…" takes three bytes in UTF-8.
    const std::string cut = estimate::TextCell(longName).text;
    EXPECT_TRUE(cut == std::string(estimate::MaxCellCharacters - 1, 'x') + "…");
    // Each "ж" takes two bytes, so this is twice the limit in bytes but exactly the limit in
    // characters, and it must stay whole.
    std::string cyrillic;
    for (std::size_t i = 0; i < estimate::MaxCellCharacters; ++i)
        cyrillic += "ж";
    EXPECT_TRUE(estimate::TextCell(cyrillic).text == cyrillic); // fits whole
}

TEST(WorkbookCellTest, CellNamesCountColumnsAsSpreadsheetsDo) {
    // Rows and columns count from zero. Column 25 is Z, 26 becomes AA, 51 is AZ and 52 is BA. The
    // last case is the largest row and column index.
    const std::pair<std::pair<std::size_t, std::size_t>, const char*> cases[] = {
        {{0, 0}, "A1"},   {{9, 25}, "Z10"}, {{0, 26}, "AA1"},
        {{0, 51}, "AZ1"}, {{0, 52}, "BA1"}, {{1048575, 16383}, "XFD1048576"},
    };
    for (const auto& [at, name] : cases)
        EXPECT_EQ(estimate::CellName(at.first, at.second), name);
}

// The title and the customer line are longer than 40 characters but must not widen column 0. Only
// the 100-character text sets that width, at the cap of 40.
TEST(WorkbookCellTest, ColumnsFitTheirCellsButNotLinesOrTitles) {
    estimate::WorkbookSheet sheet;
    sheet.rows.push_back({estimate::TextCell("Очень длинный заголовок листа", CellLook::Title)});
    sheet.rows.push_back(
        {estimate::TextCell("Заказчик: ООО «Ромашка и партнёры»", CellLook::Line)});
    sheet.rows.push_back({estimate::TextCell("№"), estimate::NumberCell("20\u202F898,60")});
    sheet.rows.push_back({estimate::TextCell(std::string(100, 'x'))});
    estimate::FitColumns(sheet);
    // There are two widths because the widest row holds two cells.
    ASSERT_EQ(sheet.columnWidths.size(), 2u);
    EXPECT_EQ(sheet.columnWidths[0], 40.0); // wraps from there
    // "20 898,60" is 9 characters, so the margin here is 2.
    EXPECT_EQ(sheet.columnWidths[1], 11.0); // "20 898,60" and the margin
    // The 100 characters wrap onto three lines of 38.
    EXPECT_EQ(sheet.rowLines, (std::vector<std::size_t>{1, 1, 1, 3}));
}

// Three priced rows of 2,7 kg (100 mm² × 1000 mm × 10 of density 2,7), one
// row that is no pipe.
estimate::PositionList PricedList() {
    std::vector<estimate::ListRow> rows;
    // The prices make the kopeck rounding after the markup visible. With a 5 % markup, 333,33 ×
    // 1,05 = 349,9965 becomes 350,00, 100 becomes 105, and 0,01 × 1,05 = 0,0105 becomes 0,01,
    // which gives 0,027 → 0,03 for 2,7 kg.
    for (const char* price : {"333,33", "100", "0,01"}) {
        estimate::ListRow row = estimate_test::PipeRow("Профиль", calc::ShapeKind::GivenArea,
                                                       {"100", "", "", "", "1000", "10"}, "3");
        row.position.price = price;
        rows.push_back(row);
    }
    rows.push_back(estimate_test::PipeRow("Ошибка", calc::ShapeKind::Round,
                                          {"20", "", "11", "", "1000", "1"}, "2"));
    // This row is priced too, so the test can show that its price is left out.
    rows.back().position.price = "500";
    estimate::PositionList list;
    list.assign(std::move(rows));
    return list;
}

// Scans the rows from the top and returns the first row with a text cell, in any column, that
// starts with `text`. It stores that row's index in `at` if one is given, and returns null if no
// row matches. The pointer points into `sheet` and is valid only while the sheet is.
const estimate::WorkbookRow* RowStarting(const estimate::WorkbookSheet& sheet,
                                         std::string_view text, std::size_t* at = nullptr) {
    for (std::size_t row = 0; row < sheet.rows.size(); ++row) {
        for (const WorkbookCell& cell : sheet.rows[row]) {
            if (cell.kind == Kind::Text && cell.text.starts_with(text)) {
                if (at)
                    *at = row;
                return &sheet.rows[row];
            }
        }
    }
    return nullptr;
}

TEST(ListWorkbookTest, TheOfferSumsWhatItShowsAsFormulasWithTheirValues) {
    const estimate::PositionList list = PricedList();
    estimate::Offer offer;
    offer.customer = "ООО «Ромашка»";
    offer.vatRate = "22";
    offer.markup = "5";
    const estimate::Workbook workbook = estimate::ListWorkbook(list, offer, {2026, 3, 7}, 0);
    ASSERT_EQ(workbook.sheets.size(), 1u);
    const estimate::WorkbookSheet& sheet = workbook.sheets[0];
    EXPECT_EQ(sheet.name, "Смета");
    EXPECT_NE(RowStarting(sheet, "Заказчик: ООО «Ромашка»"), nullptr);
    // The date's fields are passed as year, month, day, and it is shown as day.month.year.
    EXPECT_NE(RowStarting(sheet, "Дата: 07.03.2026"), nullptr);

    ASSERT_TRUE(sheet.titleRow);
    const estimate::WorkbookRow& titles = sheet.rows[*sheet.titleRow];
    // Starts at titles.size() as "not found", so the ASSERT_LT below stops the test if no cost
    // title exists.
    std::size_t cost = titles.size();
    for (std::size_t column = 0; column < titles.size(); ++column) {
        if (titles[column].text == "Стоимость, руб")
            cost = column;
    }
    ASSERT_LT(cost, titles.size());
    EXPECT_EQ(titles.back().text, "Ошибка");

    // The prices with the markup to the kopeck, times the quantities shown:
    // 333,33 × 1,05 = 350,00 and 2,7 × 350,00 = 945,00; 283,50; 0,03.
    const std::size_t first = *sheet.titleRow + 1;
    EXPECT_EQ(sheet.rows[first][cost].value, 945.0);
    EXPECT_EQ(sheet.rows[first][cost].decimals, 2);
    EXPECT_EQ(sheet.rows[first + 1][cost].value, 283.5);
    EXPECT_EQ(sheet.rows[first + 2][cost].value, 0.03);
    // A row that is no pipe shows no price, whatever was typed.
    EXPECT_EQ(sheet.rows[first + 3][cost].kind, Kind::Empty);

    // The totals row comes right after the four data rows, the error row included.
    const std::size_t totals = first + 4;
    const WorkbookCell& sum = sheet.rows[totals][cost];
    EXPECT_EQ(sum.kind, Kind::Formula);
    // The range runs over all four data rows, including the error row's empty cell.
    EXPECT_EQ(sum.formula, "SUM(" + estimate::CellName(first, cost) + ":" +
                               estimate::CellName(first + 3, cost) + ")");
    // The sum is compared with a tolerance: 945 + 283,5 + 0,03 as doubles need not equal 1228.53
    // exactly.
    EXPECT_DOUBLE_EQ(sum.value, 1228.53);

    std::size_t netRow = 0;
    std::size_t vatRow = 0;
    std::size_t grossRow = 0;
    ASSERT_NE(RowStarting(sheet, "Итого без НДС", &netRow), nullptr);
    ASSERT_NE(RowStarting(sheet, "НДС 22 %", &vatRow), nullptr);
    ASSERT_NE(RowStarting(sheet, "Всего с НДС", &grossRow), nullptr);
    const WorkbookCell& net = sheet.rows[netRow][cost];
    EXPECT_EQ(net.kind, Kind::Formula);
    EXPECT_EQ(net.formula, estimate::CellName(totals, cost));
    // The НДС is this program's kopeck: 1228,53 × 0,22 = 270,2766.
    const WorkbookCell& vat = sheet.rows[vatRow][cost];
    // The VAT is a number rounded by the program, 270,2766 → 270,28, not a formula that Calc would
    // compute again.
    EXPECT_EQ(vat.kind, Kind::Number);
    EXPECT_EQ(vat.value, 270.28);
    const WorkbookCell& gross = sheet.rows[grossRow][cost];
    EXPECT_EQ(gross.kind, Kind::Formula);
    EXPECT_EQ(gross.formula,
              estimate::CellName(netRow, cost) + "+" + estimate::CellName(vatRow, cost));
    // 1228,53 + 270,28 = 1498,81. The text groups thousands with the same narrow space as the
    // number cells.
    EXPECT_EQ(gross.value, 1498.81);
    EXPECT_EQ(gross.text, "1\u202F498,81");
    EXPECT_EQ(gross.look, CellLook::Strong);

    // With НДС in the prices the sum is what is paid: nothing is added to it.
    estimate::Offer included = offer;
    // With VAT included, the rows change to "в т.ч. НДС" and "Всего к оплате". The payable cell
    // refers to the row above the included-VAT row, and its value stays the plain sum.
    included.vatIncluded = true;
    const estimate::WorkbookSheet paid =
        estimate::ListWorkbook(list, included, {2026, 3, 7}, 0).sheets[0];
    std::size_t includedRow = 0;
    std::size_t payRow = 0;
    ASSERT_NE(RowStarting(paid, "в т.ч. НДС 22 %", &includedRow), nullptr);
    ASSERT_NE(RowStarting(paid, "Всего к оплате", &payRow), nullptr);
    EXPECT_EQ(paid.rows[payRow][cost].formula, estimate::CellName(includedRow - 1, cost));
    EXPECT_EQ(paid.rows[payRow][cost].value, 1228.53);
}

// A default Offer and an unpriced row leave out the price, cost and error columns and the totals
// rows.
TEST(ListWorkbookTest, AListWithoutPricesHasNoMoneyColumns) {
    std::vector<estimate::ListRow> rows = {estimate_test::PipeRow(
        "Труба", calc::ShapeKind::Round, {"20", "", "2", "", "1000", "1"}, "2")};
    estimate::PositionList list;
    list.assign(std::move(rows));
    const estimate::WorkbookSheet sheet =
        estimate::ListWorkbook(list, {}, {2026, 1, 1}, 0).sheets[0];
    for (const WorkbookCell& title : sheet.rows[*sheet.titleRow]) {
        EXPECT_NE(title.text, "Цена, руб");
        EXPECT_NE(title.text, "Стоимость, руб");
        EXPECT_NE(title.text, "Ошибка");
    }
    EXPECT_EQ(RowStarting(sheet, "Итого без НДС"), nullptr);
}

TEST(ListWorkbookTest, TheCutSheetLeavesOutListPricesUnderAMarkup) {
    const estimate::PositionList list = PricedList();
    const estimate::CutSettings settings;
    const estimate::CutPlan plan = estimate::PlanListCuts(list, settings);
    const estimate::ListWorkbookCut cut{plan, settings};
    const auto costTitles = [&](const estimate::Offer& offer) {
        const estimate::Workbook workbook =
            estimate::ListWorkbook(list, offer, {2026, 1, 1}, 0, &cut);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function that returns
        // void and this lambda returns a count.
        EXPECT_EQ(workbook.sheets.size(), 2u);
        const estimate::WorkbookSheet& sheet = workbook.sheets.back();
        EXPECT_EQ(sheet.name, "Раскрой");
        std::size_t found = 0;
        for (const WorkbookCell& title : sheet.rows[*sheet.titleRow])
            found += title.text.find("Стоимость") != std::string::npos ? 1 : 0;
        return found;
    };
    // The cut sheet's cost columns appear without a markup (two of them) and disappear once a
    // markup is set.
    EXPECT_EQ(costTitles({}), 2u);
    estimate::Offer marked;
    marked.markup = "5";
    EXPECT_EQ(costTitles(marked), 0u);
}

} // namespace
