/*
 * Tests the plain-text summary of an offer and the rows copied from the list window to the
 * clipboard. Both use the same two-row list, one priced pipe and one that lacks its wall, and one
 * offer with a number, a customer, 20 % VAT and a 10 % markup.
 */
#include "estimate/list/list_summary.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using estimate::ListColumn;

// Leaves the shape unset and gives the alloy and decimals fixed values; only the name, the inputs
// and the price vary between rows.
estimate::ListRow Row(std::string name, std::array<std::string, 6> inputs, std::string price) {
    estimate::ListRow row;
    row.position.name = std::move(name);
    row.position.inputs = std::move(inputs);
    row.position.alloy = 32;
    row.position.decimals = "2";
    row.position.price = std::move(price);
    return row;
}

// A pipe priced per kg under a markup, and a row that is no pipe.
estimate::PositionList List() {
    estimate::PositionList list;
    // Worked: 350 руб/kg with the 10 % markup is 385, and 17,91 kg at that price is 6 895,35; 20 %
    // of that is 1 379,07, 8 274,42 in all. The second row has no wall, so it counts among the
    // errors and adds to no total.
    list.assign({Row("Стойка", {"20", "", "2", "", "6000", "10"}, "350"),
                 Row("", {"30", "", "", "", "1000", "2"}, "")});
    return list;
}

estimate::Offer OfferToRomashka() {
    estimate::Offer offer;
    offer.number = "КП-017";
    offer.date = "14.12.2026";
    offer.customer = "ООО «Ромашка»";
    offer.vatRate = "20";
    offer.markup = "10";
    return offer;
}

// Prices with the markup, thousands grouped by a narrow no-break space.
TEST(ListSummaryText, TellsTheOfferItsRowsAndWhatToPay) {
    EXPECT_EQ(estimate::ListSummaryText(List(), OfferToRomashka()),
              "Смета № КП-017 от 14.12.2026\n"
              "Заказчик: ООО «Ромашка»\n"
              "\n"
              "1. Стойка: Ø20×2, 1560 (АМг6), 6000 мм × 10 шт, 17,91 кг, 6\u202F895,35 руб\n"
              "2. Ø30×, 1560 (АМг6), 1000 мм × 2 шт — Не указана стенка\n"
              "\n"
              "Итого, позиций: 1, с ошибками: 1\n"
              "Масса: 17,91 кг\n"
              "Итого без НДС: 6\u202F895,35\n"
              "НДС 20 %: 1\u202F379,07\n"
              "Всего с НДС: 8\u202F274,42\n");
}

TEST(ListSummaryText, LeavesOutTheHeaderItHasNot) {
    // With no offer details the heading is the bare word, the customer line is left out, and one
    // blank line comes before the rows.
    const std::string text = estimate::ListSummaryText(List(), {});
    EXPECT_TRUE(text.starts_with("Смета\n\n1. Стойка: ")) << text;
}

TEST(CopiedRows, AddTheTotalsUnderTheWholeListOnly) {
    const estimate::PositionList list = List();
    const estimate::Offer offer = OfferToRomashka();
    const std::vector<std::size_t> first = {0};
    // Copying only row 0 gives the header and that row, with no totals; the mass cell is marked as
    // a number, the name texts are not.
    const std::vector<estimate::ClipboardRow> some = estimate::CopiedRows(list, offer, first);
    ASSERT_EQ(some.size(), 2u);
    EXPECT_EQ(some[0][1].text, "Позиция");
    EXPECT_FALSE(some[0][1].number);
    EXPECT_EQ(some[1][1].text, "Стойка");
    EXPECT_TRUE(some[1][static_cast<std::size_t>(ListColumn::Mass)].number);

    const std::vector<std::size_t> both = {0, 1};
    const std::vector<estimate::ClipboardRow> all = estimate::CopiedRows(list, offer, both);
    const std::vector<estimate::OfferLine> lines = estimate::OfferLines(list, offer);
    // Copying the whole list adds one clipboard row for each offer line after the header and both
    // rows. The last of these holds the final line's label in the name column and its amount in
    // the cost column.
    ASSERT_EQ(all.size(), 3 + lines.size());
    const estimate::ClipboardRow& last = all.back();
    EXPECT_EQ(last[static_cast<std::size_t>(ListColumn::Name)].text, lines.back().label);
    EXPECT_EQ(last[static_cast<std::size_t>(ListColumn::Cost)].text, lines.back().amount);
    EXPECT_TRUE(last[static_cast<std::size_t>(ListColumn::Cost)].number);
}

} // namespace
