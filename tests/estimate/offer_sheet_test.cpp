/*
 * Tests the printed commercial offer: the title line, the header with both sides' details, the
 * table of lines with its totals, and the notes under it. LinesAt builds a list whose lines are
 * each ten pieces of 100 mm² by 1 m, 2,7 kg a line. Cell looks a value up by column title, so the
 * checks still hold if the columns move. PrintedOn is the day used when the offer gives no date of
 * its own.
 */
#include "estimate/list/value_texts.h"
#include "estimate/paper/offer_sheet.h"
#include "pipe_row.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using estimate::Offer;
using estimate::PaperTexts;

constexpr estimate::SheetDate PrintedOn{2026, 3, 7};

// One pipe of 2,7 kg a line, at a price per kg or per piece.
estimate::PositionList LinesAt(const std::vector<std::string>& prices,
                               estimate::PriceBasis basis = estimate::PriceBasis::Kilogram) {
    std::vector<estimate::ListRow> rows;
    for (const std::string& price : prices) {
        estimate::ListRow row = estimate_test::PipeRow("Профиль", calc::ShapeKind::GivenArea,
                                                       {"100", "", "", "", "1000", "10"}, "3");
        row.position.price = price;
        row.position.priceBasis = basis;
        // With a price per piece the count drops to one, so each line's amount equals its price:
        // 333,33 a line.
        if (basis == estimate::PriceBasis::Piece)
            row.position.input(calc::PipeInput::Count) = "1";
        rows.push_back(row);
    }
    estimate::PositionList list;
    list.assign(std::move(rows));
    return list;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::vector<std::string> Titles(const PaperTexts& paper) {
    std::vector<std::string> titles;
    for (const estimate::PaperColumn& column : paper.table.columns)
        titles.push_back(column.title);
    return titles;
}

// A row index past the table's rows reads the totals row, so index 3 with three lines is the
// totals; a title that is not found fails the expectation.
std::string Cell(const PaperTexts& paper, std::size_t row, std::string_view title) {
    const std::vector<std::string> titles = Titles(paper);
    const auto at = std::find(titles.begin(), titles.end(), title);
    EXPECT_NE(at, titles.end()) << title;
    const auto column = static_cast<std::size_t>(at - titles.begin());
    const estimate::PaperRow& line =
        row < paper.table.rows.size() ? paper.table.rows[row] : paper.table.totals;
    return line.cells.at(column);
}

TEST(OfferSheet, TitleNamesTheNumberAndTheOffersOwnDateOrThePrintingDay) {
    Offer offer;
    // With no number and no date, the number is left out of the title and the printing day stands
    // in for the date.
    EXPECT_EQ(estimate::OfferTitleLine(offer, PrintedOn), "Коммерческое предложение от 07.03.2026");
    offer.number = "КП-017";
    offer.date = "1 апреля 2026 г.";
    EXPECT_EQ(estimate::OfferTitleLine(offer, PrintedOn),
              "Коммерческое предложение № КП-017 от 1 апреля 2026 г.");
}

// Only the filled details, the supplier's as one block a line of a kind.
TEST(OfferSheet, HeaderGivesTheFilledDetailsOfBothSides) {
    Offer offer;
    offer.validUntil = "20.03.2026";
    offer.supplier = "ООО «Алюмет»";
    offer.supplierInn = "6312000000";
    offer.supplierOgrn = "1026300000000";
    offer.email = "sale@alumet.example";
    offer.bank = "ПАО Сбербанк";
    offer.bik = "043601607";
    offer.corrAccount = "30101810200000000607";
    offer.customer = "ООО «СтройФасад»";
    offer.customerInn = "6315000000";
    const PaperTexts paper = estimate::OfferPaperOf(LinesAt({"385"}), PrintedOn, offer);
    EXPECT_EQ(paper.subtitle, "Действительно до 20.03.2026");
    EXPECT_EQ(paper.header, (std::vector<std::string>{
                                "Поставщик: ООО «Алюмет», ИНН 6312000000, ОГРН 1026300000000",
                                "эл. почта: sale@alumet.example",
                                "Банк: ПАО Сбербанк, БИК 043601607, к/с 30101810200000000607",
                                "Покупатель: ООО «СтройФасад», ИНН 6315000000"}));
    // An offer with no details gives no header lines at all.
    EXPECT_TRUE(estimate::OfferPaperOf(LinesAt({"385"}), PrintedOn, {}).header.empty());
}

// Three lines of 333,33 at 22 %: each line's НДС rounded, 219,99 in all, or
// 220,00 on the total; the by-lines columns only where it is by lines.
TEST(OfferSheet, VatStandsByLinesOrOnTheTotal) {
    const estimate::PositionList list =
        LinesAt({"333,33", "333,33", "333,33"}, estimate::PriceBasis::Piece);
    Offer offer;
    offer.vatRate = "22";
    // VAT on the total: 999,99 × 22 % is 219,9978, shown as 220,00, and the table has no by-lines
    // columns.
    PaperTexts paper = estimate::OfferPaperOf(list, PrintedOn, offer);
    EXPECT_FALSE(Has(Titles(paper), "Сумма с НДС, руб"));
    EXPECT_EQ(paper.table.lines.at(1).label, "НДС 22 %");
    EXPECT_EQ(paper.table.lines.at(1).amount, "220,00");

    offer.vatByLines = true;
    paper = estimate::OfferPaperOf(list, PrintedOn, offer);
    EXPECT_EQ(Cell(paper, 0, "Количество"), "1 шт");
    EXPECT_EQ(Cell(paper, 0, "Цена, руб"), "333,33 руб/шт");
    EXPECT_EQ(Cell(paper, 0, "Сумма, руб"), "333,33");
    // By lines: 333,33 × 22 % is 73,3326, rounded to 73,33 on each line and 219,99 for the three,
    // one kopeck under the VAT taken on the total.
    EXPECT_EQ(Cell(paper, 0, "НДС 22 %, руб"), "73,33");
    EXPECT_EQ(Cell(paper, 0, "Сумма с НДС, руб"), "406,66");
    // The totals row sums the columns; the lines under it agree.
    EXPECT_EQ(Cell(paper, 3, "Сумма, руб"), "999,99");
    EXPECT_EQ(Cell(paper, 3, "НДС 22 %, руб"), "219,99");
    EXPECT_EQ(Cell(paper, 3, "Сумма с НДС, руб"), "1\u202F219,98");
    EXPECT_EQ(paper.table.lines.at(1).amount, "219,99");
    EXPECT_EQ(paper.table.lines.at(2).amount, "1\u202F219,98");
    // With VAT by lines, the optional amounts index names the table's last column.
    EXPECT_EQ(*paper.table.amounts, paper.table.columns.size() - 1);
    EXPECT_TRUE(
        Has(paper.notes, "Сумма прописью: Одна тысяча двести девятнадцать рублей 98 копеек"));
}

// The customer sees the prices with the markup, never the list's.
TEST(OfferSheet, MarkupLeavesNoListPrice) {
    Offer offer;
    offer.markup = "10";
    // Worked: 400 with a 10 % markup is 440 руб/kg, and 2,7 kg at that price is 1 188,00. No cell
    // of the line or of the totals may show the list's 400.
    const PaperTexts paper = estimate::OfferPaperOf(LinesAt({"400"}), PrintedOn, offer);
    EXPECT_EQ(Cell(paper, 0, "Количество"), "2,7 кг");
    EXPECT_EQ(Cell(paper, 0, "Цена, руб"), "440,00 руб/кг");
    EXPECT_EQ(Cell(paper, 0, "Сумма, руб"), "1\u202F188,00");
    for (const estimate::PaperRow& row : {paper.table.rows.front(), paper.table.totals})
        for (const std::string& cell : row.cells)
            EXPECT_EQ(cell.find("400"), std::string::npos) << cell;
}

TEST(OfferSheet, TermsAndSignatureFollowTheTotals) {
    Offer offer;
    offer.payment = "100 % предоплата";
    offer.note = "Цены действительны 10 рабочих дней.";
    offer.manager = "И. И. Петров";
    offer.managerTitle = "Менеджер отдела продаж";
    const PaperTexts paper = estimate::OfferPaperOf(LinesAt({"385"}), PrintedOn, offer);
    // This offer gives four notes, the signature line last, with the manager's title and name
    // spaced around a line to sign on.
    EXPECT_EQ(paper.notes.size(), 4U);
    EXPECT_TRUE(Has(paper.notes, "Условия оплаты: 100 % предоплата"));
    EXPECT_TRUE(Has(paper.notes, "Примечание: Цены действительны 10 рабочих дней."));
    EXPECT_EQ(paper.notes.back(), "Менеджер отдела продаж   ____________________   И. И. Петров");
    // The footer repeats the title.
    EXPECT_EQ(paper.footer, paper.title);
}

} // namespace
