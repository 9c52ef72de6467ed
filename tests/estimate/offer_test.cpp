/*
 * Tests the customer's offer built from a position list. It covers the totals lines (sum, VAT,
 * amount to pay) for various VAT rates and markups, each line's price and cost as the customer
 * sees them, and refusals of bad field texts. It also covers VAT charged on the total or by lines,
 * on top or included, the number proposed for the next offer, and the header and status-bar texts.
 * Helpers build lists of priced rows of 2,7 kg each and offers with a given rate and markup. Each
 * parameterized case compares the label and amount pairs that OfferLines yields. Amounts use a
 * decimal comma and a narrow no-break space between thousands.
 */
#include "estimate/list/value_texts.h"
#include "estimate/offer/offer.h"
#include "pipe_row.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using estimate::Offer;
using estimate::OfferLine;

// The greatest amount still shown to the kopeck, grouped as amounts are shown; it has fifteen
// digits, the count the KopecksOfTheLargestAmounts case fills, and refusals name it when a sum
// would pass it.
const std::string LargestAmount = "9\u202F999\u202F999\u202F999\u202F999,99";

// 100 mm² × 1000 mm × 10 pieces of density 2,7: 2,7 kg at the given price.
estimate::ListRow PricedRow(std::string price) {
    estimate::ListRow row = estimate_test::PipeRow("Профиль", calc::ShapeKind::GivenArea,
                                                   {"100", "", "", "", "1000", "10"}, "3");
    // PipeRow leaves the price unset, so it is set here; an empty price text makes a row that
    // charges nothing, as RowsWithoutAPriceAddNothing expects.
    row.position.price = std::move(price);
    return row;
}

// One row per price, in the given order, so a case's prices map straight to list rows 0, 1, 2 and
// so on.
estimate::PositionList ListOf(const std::vector<std::string>& prices) {
    std::vector<estimate::ListRow> rows;
    for (const std::string& price : prices)
        rows.push_back(PricedRow(price));
    estimate::PositionList list;
    list.assign(std::move(rows));
    return list;
}

// Only the rate and markup texts are set; every other field of the offer keeps its
// default-constructed value.
Offer OfferOf(std::string vatRate, std::string markup) {
    Offer offer;
    offer.vatRate = std::move(vatRate);
    offer.markup = std::move(markup);
    return offer;
}

// One case of the totals table, named so gtest labels it by that name.
struct TotalsCase {
    const char* name;
    std::vector<std::string> prices; // one row of 2,7 kg each
    std::string vatRate;
    std::string markup;
    // Expected label and amount pairs, in the order OfferLines yields them; an amount is empty
    // where a line names something without a sum, such as «Без НДС» or a refusal.
    std::vector<std::pair<std::string, std::string>> lines;

    // gtest prints a case by its name alone, so a failure reports the case rather than its
    // vectors.
    friend void PrintTo(const TotalsCase& row, std::ostream* os) { *os << row.name; }
};

class OfferTotalsTest : public testing::TestWithParam<TotalsCase> {};

TEST_P(OfferTotalsTest, SumsWhatTheCustomerPays) {
    const TotalsCase& c = GetParam();
    // An overflowing sum or a refused field collapses the offer into one named line with an empty
    // amount. For example, two rows of 3E12 come to 2 · 8,1E12 = 1,62E13, and one row at 30 % VAT
    // comes to 8,1E12 · 1,3 = 1,053E13; each is beyond LargestAmount.
    std::vector<std::pair<std::string, std::string>> lines;
    // The lines are flattened to label and amount pairs so their order, count and texts are all
    // compared in one assertion.
    for (const OfferLine& line :
         estimate::OfferLines(ListOf(c.prices), OfferOf(c.vatRate, c.markup)))
        lines.emplace_back(line.label, line.amount);
    // For example, in MarkupInEveryLine each 270,00 line marked up 5 % is 283,50; the two make
    // 567,00, 20 % of that is 113,40, and the whole is 680,40. A discount is a negative markup, so
    // -10 % turns 270,00 into 243,00.
    EXPECT_EQ(lines, c.lines);
}

// Figures checked by hand: 2,7 kg at 100 руб/кг is 270 руб.
INSTANTIATE_TEST_SUITE_P(
    Offers, OfferTotalsTest,
    testing::Values(
        TotalsCase{"TwentyPercent",
                   {"100"},
                   "20",
                   "",
                   {{"Итого без НДС", "270,00"}, {"НДС 20 %", "54,00"}, {"Всего с НДС", "324,00"}}},
        TotalsCase{"NoVatChargedAtZero",
                   {"100"},
                   "0",
                   "",
                   {{"Итого", "270,00"}, {"Без НДС", ""}, {"Всего к оплате", "270,00"}}},
        TotalsCase{
            "MarkupInEveryLine",
            {"100", "100"},
            "20",
            "5",
            {{"Итого без НДС", "567,00"}, {"НДС 20 %", "113,40"}, {"Всего с НДС", "680,40"}}},
        TotalsCase{"Discount",
                   {"100"},
                   "20",
                   "-10",
                   {{"Итого без НДС", "243,00"}, {"НДС 20 %", "48,60"}, {"Всего с НДС", "291,60"}}},
        // 1,35 × 1,1 = 1,485 a line, to the kopeck 1,49: twice 2,98, where
        // the markup on the sum would give 2,97.
        TotalsCase{"MarkedUpLinesRoundedEachToTheKopeck",
                   {"0,5", "0,5"},
                   "0",
                   "10",
                   {{"Итого", "2,98"}, {"Без НДС", ""}, {"Всего к оплате", "2,98"}}},
        // 10 % of 4,05 is 0,405: half a kopeck, away from zero.
        TotalsCase{"VatHalfAKopeckUp",
                   {"1,5"},
                   "10",
                   "",
                   {{"Итого без НДС", "4,05"}, {"НДС 10 %", "0,41"}, {"Всего с НДС", "4,46"}}},
        TotalsCase{
            "FractionalRate",
            {"100"},
            "7.5",
            "",
            {{"Итого без НДС", "270,00"}, {"НДС 7,5 %", "20,25"}, {"Всего с НДС", "290,25"}}},
        TotalsCase{"ThousandsGrouped",
                   {"1000"},
                   "20",
                   "",
                   {{"Итого без НДС", "2\u202F700,00"},
                    {"НДС 20 %", "540,00"},
                    {"Всего с НДС", "3\u202F240,00"}}},
        TotalsCase{"RowsWithoutAPriceAddNothing",
                   {"100", ""},
                   "20",
                   "",
                   {{"Итого без НДС", "270,00"}, {"НДС 20 %", "54,00"}, {"Всего с НДС", "324,00"}}},
        TotalsCase{"NoPricesNoLines", {""}, "20", "", {}},
        TotalsCase{"RateNoNumberNamed",
                   {"100"},
                   "двадцать",
                   "",
                   {{"Ставка НДС «двадцать» — не число", ""}}},
        TotalsCase{
            "WholeDiscountNamed", {"100"}, "20", "-100", {{"Скидка должна быть меньше 100 %", ""}}},
        TotalsCase{"MarkupBeyondAnyPriceNamed",
                   {"100"},
                   "20",
                   "1,5E308",
                   {{"Наценка — не больше 1000 %", ""}}},
        // 8,1 trillion and its kopecks fill the fifteen digits a number has.
        TotalsCase{"KopecksOfTheLargestAmounts",
                   {"3000000000000,01"},
                   "0",
                   "",
                   {{"Итого", "8\u202F100\u202F000\u202F000\u202F000,03"},
                    {"Без НДС", ""},
                    {"Всего к оплате", "8\u202F100\u202F000\u202F000\u202F000,03"}}},
        TotalsCase{"SumBeyondTheKopecksNamed",
                   {"3E12", "3E12"},
                   "20",
                   "",
                   {{"Сумма к оплате больше " + LargestAmount, ""}}},
        TotalsCase{"VatCarryingTheSumBeyondTheKopecksNamed",
                   {"3E12"},
                   "30",
                   "",
                   {{"Сумма к оплате больше " + LargestAmount, ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

// An amount that would lose its kopecks, in a line, the list's totals or
// the offer's, is named where it would stand.
TEST(Offer, NamesAnAmountBeyondTheKopecksWhereItWouldStand) {
    const estimate::PositionList list = ListOf({"4E11", "3E12", "3E12"});
    const Offer markup = OfferOf("20", "1000");
    // A markup of 1000 % multiplies the price by 11, so 4E11 becomes 4,4E12, which still fits. The
    // cost 4,4E12 · 2,7 = 1,188E13 does not fit.
    EXPECT_EQ(estimate::OfferPriceText(list, 0, markup),
              "4\u202F400\u202F000\u202F000\u202F000,00");
    EXPECT_EQ(estimate::OfferCostText(list, 0, markup), "Сумма больше " + LargestAmount);
    // The list's own totals, with no offer applied, come to 1,08E12 + 2 · 8,1E12 = 1,728E13, again
    // too large.
    EXPECT_EQ(list.totalsTexts().cost, "Сумма больше " + LargestAmount);
    // Row 1 at no markup costs 3E12 · 2,7 = 8,1E12, under the bound, so it prints in full.
    EXPECT_EQ(estimate::OfferCostText(list, 1, OfferOf("20", "")),
              "8\u202F100\u202F000\u202F000\u202F000,00");
}

TEST(Offer, ShowsEachLineAtTheCustomersPrice) {
    const estimate::PositionList list = ListOf({"100", "0,5", ""});
    const Offer plain = OfferOf("20", "");
    // Without a markup the price is the row's own text as typed, not reformatted to kopecks.
    EXPECT_EQ(estimate::OfferPriceText(list, 0, plain), "100");
    EXPECT_EQ(estimate::OfferCostText(list, 0, plain), "270,00");
    const Offer markup = OfferOf("20", "10");
    // With a markup the price becomes money text: 100 · 1,1 = 110,00, and the cost is 2,7 · 110 =
    // 297,00.
    EXPECT_EQ(estimate::OfferPriceText(list, 0, markup), "110,00");
    EXPECT_EQ(estimate::OfferCostText(list, 0, markup), "297,00");
    // 0,5 · 1,1 = 0,55, and the cost 2,7 · 0,55 = 1,485 rounds half up to 1,49.
    EXPECT_EQ(estimate::OfferPriceText(list, 1, markup), "0,55");
    EXPECT_EQ(estimate::OfferCostText(list, 1, markup), "1,49");
    // An unpriced row gives empty texts rather than zeros.
    EXPECT_EQ(estimate::OfferPriceText(list, 2, markup), "");
    EXPECT_EQ(estimate::OfferCostText(list, 2, markup), "");
}

struct RefusalCase {
    const char* name;
    estimate::OfferField field;
    std::string text;
    std::optional<std::string> refusal; // nothing when the text is taken

    friend void PrintTo(const RefusalCase& row, std::ostream* os) { *os << row.name; }
};

class OfferRefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(OfferRefusalTest, SaysWhyInRussian) {
    // Each field is judged by its text alone; no other field of the offer takes part.
    EXPECT_EQ(estimate::OfferRefusal(GetParam().field, GetParam().text), GetParam().refusal);
}

using Field = estimate::OfferField;

// The rate must be a number from 0 to 100 and may use a point or a comma. The markup may be empty,
// may go up to and including 1000, and must stay above -100. The customer takes any text. 1,5E308
// parses yet fails the 1000 % bound, while 1e400, beyond a double, is refused as no number.
INSTANTIATE_TEST_SUITE_P(
    Fields, OfferRefusalTest,
    testing::Values(
        RefusalCase{"RateTwenty", Field::VatRate, "20", std::nullopt},
        RefusalCase{"RateZero", Field::VatRate, "0", std::nullopt},
        RefusalCase{"RateWithPoint", Field::VatRate, "7.5", std::nullopt},
        RefusalCase{"RateEmpty", Field::VatRate, "", "Ставка НДС «» — не число"},
        RefusalCase{"RateNegative", Field::VatRate, "-1", "Ставка НДС — от 0 до 100 %"},
        RefusalCase{"RateOverAHundred", Field::VatRate, "101", "Ставка НДС — от 0 до 100 %"},
        RefusalCase{"RateBeyondDoubles", Field::VatRate, "1e400", "Ставка НДС «1e400» — не число"},
        RefusalCase{"MarkupEmpty", Field::Markup, "", std::nullopt},
        RefusalCase{"DiscountUnderAHundred", Field::Markup, "-99,9", std::nullopt},
        RefusalCase{"DiscountOfAHundred", Field::Markup, "-100", "Скидка должна быть меньше 100 %"},
        RefusalCase{"MarkupNoNumber", Field::Markup, "5%", "Наценка или скидка «5%» — не число"},
        RefusalCase{"MarkupOfAThousand", Field::Markup, "1000", std::nullopt},
        RefusalCase{"MarkupOverAThousand", Field::Markup, "1000,01", "Наценка — не больше 1000 %"},
        RefusalCase{"MarkupNearTheDoubleLimit", Field::Markup, "1,5E308",
                    "Наценка — не больше 1000 %"},
        RefusalCase{"CustomerAnyText", Field::Customer, "5%", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// One pipe a line at a price per piece: the line's amount is the price.
estimate::PositionList PiecesAt(const std::vector<std::string>& prices) {
    std::vector<estimate::ListRow> rows;
    for (const std::string& price : prices) {
        estimate::ListRow row = PricedRow(price);
        // A count of 1 at a per-piece price makes each line's amount exactly its price, so the VAT
        // arithmetic below works on 333,33 directly.
        row.position.input(calc::PipeInput::Count) = "1";
        row.position.priceBasis = estimate::PriceBasis::Piece;
        rows.push_back(row);
    }
    estimate::PositionList list;
    list.assign(std::move(rows));
    return list;
}

// One VAT mode: included and byLines set the offer's two flags, and lines are the expected totals.
struct VatModeCase {
    const char* name;
    bool included;
    bool byLines;
    std::vector<std::pair<std::string, std::string>> lines;
    std::string lineVat; // of the first line, by lines only
};

// Three lines of 333,33 at 22 %: on the total 999,99 · 0,22 = 219,9978, by
// lines 3 · 73,3326 rounded each = 219,99; with НДС in the prices 999,99 ·
// 22/122 = 180,3261 on the total, 3 · 60,1087 = 180,33 by lines.
TEST(Offer, ChargesVatOnTheTotalOrByLinesOnTopOrIncluded) {
    // On top, the VAT is added: 999,99 + 220,00 = 1 219,99 on the total, and 999,99 + 219,99 = 1
    // 219,98 by lines. With VAT included, the amount to pay stays 999,99 and only the VAT share
    // within it is reported.
    const VatModeCase cases[] = {
        {"OnTopOnTheTotal",
         false,
         false,
         {{"Итого без НДС", "999,99"}, {"НДС 22 %", "220,00"}, {"Всего с НДС", "1\u202F219,99"}},
         ""},
        {"OnTopByLines",
         false,
         true,
         {{"Итого без НДС", "999,99"}, {"НДС 22 %", "219,99"}, {"Всего с НДС", "1\u202F219,98"}},
         "73,33"},
        {"IncludedOnTheTotal",
         true,
         false,
         {{"Итого", "999,99"}, {"в т.ч. НДС 22 %", "180,33"}, {"Всего к оплате", "999,99"}},
         ""},
        {"IncludedByLines",
         true,
         true,
         {{"Итого", "999,99"}, {"в т.ч. НДС 22 %", "180,33"}, {"Всего к оплате", "999,99"}},
         "60,11"},
    };
    const estimate::PositionList list = PiecesAt({"333,33", "333,33", "333,33"});
    for (const VatModeCase& c : cases) {
        Offer offer = OfferOf("22", "");
        offer.vatIncluded = c.included;
        offer.vatByLines = c.byLines;
        std::vector<std::pair<std::string, std::string>> lines;
        for (const OfferLine& line : estimate::OfferLines(list, offer))
            lines.emplace_back(line.label, line.amount);
        EXPECT_EQ(lines, c.lines) << c.name;
        // The first line's charge has quantity 1 and amount 333,33 in every mode. By lines its VAT
        // is 73,33 on top (333,33 · 0,22 = 73,3326) or 60,11 included (333,33 · 22/122 = 60,1087).
        const estimate::OfferCharge charge = estimate::OfferChargeOf(list, 0, offer);
        EXPECT_EQ(charge.quantity, "1") << c.name;
        // The amount is compared as a double, so it must already be rounded to the kopeck.
        EXPECT_EQ(charge.amount, 333.33) << c.name;
        EXPECT_EQ(charge.vat ? estimate::ShownAmount(*charge.vat) : "", c.lineVat) << c.name;
    }
}

// A printed line multiplies out: the mass as shown, in the price's unit,
// times the customer's price to the kopeck.
TEST(Offer, ALineIsItsQuantityTimesItsPriceAsPrinted) {
    estimate::PositionList list = ListOf({"404250"});
    // Row 0 is taken out, given a per-tonne basis and two decimals, and the list is assigned it
    // again so its values follow the changed row.
    estimate::ListRow row = list.row(0);
    row.position.priceBasis = estimate::PriceBasis::Tonne;
    row.position.decimals = "2";
    list.assign({row});
    // The amount multiplies the shown quantity by the price and rounds half up to the kopeck, so
    // 1091,475 becomes 1091,48.
    const estimate::OfferCharge plain = estimate::OfferChargeOf(list, 0, OfferOf("22", ""));
    EXPECT_EQ(plain.quantity, "0,0027"); // 2,7 kg
    EXPECT_EQ(plain.amount, 1091.48);    // 0,0027 · 404 250 = 1091,475
    // The 5 % markup is applied to the price first: 404 250 · 1,05 = 424 462,50, and that is what
    // 0,0027 multiplies.
    const estimate::OfferCharge marked = estimate::OfferChargeOf(list, 0, OfferOf("22", "5"));
    EXPECT_EQ(marked.price, "424\u202F462,50");
    EXPECT_EQ(marked.amount, 1146.05); // 0,0027 · 424 462,50 = 1146,04875
}

TEST(Offer, ANewListKeepsTheUsersOwnAndTakesTodaysRate) {
    Offer last = OfferOf("20", "5");
    last.number = "КП-099";
    last.customer = "ООО «Ромашка»";
    last.supplier = "ООО «Алюмпрофиль»";
    last.bik = "044525225";
    last.vatByLines = true;
    // The number advances, and the customer and markup are cleared. Supplier, bik and vatByLines
    // carry over unchanged.
    const Offer next = estimate::NewListOffer(last);
    EXPECT_EQ(next.number, "КП-100");
    EXPECT_EQ(next.customer, "");
    EXPECT_EQ(next.markup, "");
    EXPECT_EQ(next.supplier, last.supplier);
    EXPECT_EQ(next.bik, last.bik);
    EXPECT_TRUE(next.vatByLines);
    EXPECT_EQ(next.vatRate, "22"); // 20 % was the rate before 2026
    // A zero rate set by the user carries over, an old rate of 20 does not, and a
    // default-constructed offer also gets 22.
    last.vatRate = "0";
    EXPECT_EQ(estimate::NewListOffer(last).vatRate, "0");
    EXPECT_EQ(estimate::NewListOffer({}).vatRate, "22");
}

TEST(Offer, ProposesTheNumberAfterTheLast) {
    // Trailing digits are incremented, keeping their prefix and zero-padded width (КП-009 to
    // КП-010) and growing on a carry (99 to 100). A text with no trailing digits, or an empty one,
    // restarts at 1.
    const std::pair<const char*, const char*> cases[] = {
        {"", "1"}, {"7", "8"}, {"КП-009", "КП-010"}, {"99", "100"}, {"А-99", "А-100"}, {"КП", "1"},
    };
    for (const auto& [last, next] : cases)
        EXPECT_EQ(estimate::NextOfferNumber(last), next) << last;
}

TEST(Offer, LinesOnOneLineForTheStatusBar) {
    // Lines are joined as label, colon and amount, with three spaces between lines; a line with no
    // amount shows its label alone.
    EXPECT_EQ(estimate::OfferLinesText(estimate::OfferLines(ListOf({"100"}), OfferOf("0", ""))),
              "Итого: 270,00   Без НДС   Всего к оплате: 270,00");
}

TEST(Offer, HeaderShowsOnlyTheFilledFields) {
    Offer offer;
    offer.customer = "ООО «Ромашка»";
    offer.note = "Цены действительны 10 дней";
    // Empty fields such as the number and the supplier give no line, and each filled field is
    // prefixed by its own caption, in field order.
    EXPECT_EQ(estimate::OfferHeaderLines(offer),
              (std::vector<std::string>{"Заказчик: ООО «Ромашка»",
                                        "Примечание: Цены действительны 10 дней"}));
}

} // namespace
