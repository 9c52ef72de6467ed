// The sheet's texts: the calculator window's digits for every position, the
// totals as sums of unrounded values, and the notes under the table.

#include "calc/number_text.h"
#include "calc/pipe.h"
#include "estimate/list/list_table.h"
#include "estimate/paper/sheet_content.h"
#include "tests/estimate/sheet_positions.h"

#include <gtest/gtest.h>

namespace {

using estimate::SheetContentOf;

constexpr estimate::SheetDate AnyDate{2025, 3, 7};

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(SheetContent, RowsShowTheWindowsDigits) {
    const std::vector<estimate::Position> list = MixedList(1);
    const estimate::SheetContent content = SheetContentOf(ListOf(list), AnyDate);
    EXPECT_EQ(content.date, "07.03.2025");
    EXPECT_EQ(content.rows.size(), list.size());
    for (std::size_t i = 0; i < 4; ++i) {
        const calc::PipeResults window = calc::ComputePipe(estimate::PipeInputsOf(list[i]));
        const estimate::SheetRow& row = content.rows[i];
        EXPECT_TRUE(row.fault.empty());
        EXPECT_EQ(row.mass, std::string(window.mass));
        // The window's mm² digits, as m².
        if (window.lateralArea)
            EXPECT_EQ(row.lateralArea,
                      calc::TextFromNumber(*calc::NumberFromText(*window.lateralArea) / 1e6));
        else
            EXPECT_EQ(row.lateralArea, std::string("—"));
    }
    EXPECT_EQ(content.rows[0].lateralArea, std::string("0,06283185"));
    EXPECT_EQ(content.rows[1].section, std::string("□40×2 R3"));
    EXPECT_EQ(content.rows[1].alloy, std::string("1560 (АМг6)"));
    EXPECT_EQ(content.rows[2].mass, std::string("45,79"));
    EXPECT_EQ(content.rows[3].number, std::string("4"));
    EXPECT_TRUE(!content.costs);
}

TEST(SheetContent, InvalidPositionsGiveTheirReasonAndNoValues) {
    const estimate::SheetContent content = SheetContentOf(ListOf(MixedList(1)), AnyDate);
    for (const std::size_t i : {4u, 5u}) {
        const estimate::SheetRow& row = content.rows[i];
        EXPECT_TRUE(row.mass.empty() && row.lateralArea.empty());
        EXPECT_EQ(row.length, i == 4 ? std::string("1000") : std::string("3000"));
    }
    EXPECT_EQ(content.rows[4].fault, std::string("Стенка больше половины диаметра"));
    EXPECT_EQ(content.rows[5].fault, std::string("Не выбран сплав"));
    EXPECT_EQ(content.rows[5].alloy, std::string("—"));
    // Only the valid ones are drawn.
    EXPECT_EQ(content.sections.size(), 4u);
    EXPECT_EQ(content.sections.back().row, 3u);
    EXPECT_EQ(content.sections.back().shape, calc::ShapeKind::GivenArea);
}

TEST(SheetContent, TotalsAreSumsRoundedOnce) {
    using calc::ShapeKind;
    // Each shows 0,31 kg (0,3054 unrounded): three make 0,92, not 0,93.
    const estimate::Position pipe =
        PipePosition(ShapeKind::Round, {"20", "", "2", "", "1000", "1"}, 0, "2");
    std::vector<estimate::Position> list = {pipe, pipe, pipe};
    estimate::SheetContent content = SheetContentOf(ListOf(list), AnyDate);
    EXPECT_EQ(content.rows[0].mass, std::string("0,31"));
    EXPECT_EQ(content.totals.mass, std::string("0,92"));
    EXPECT_EQ(content.totals.lateralArea, std::string("0,18849556"));
    EXPECT_TRUE(content.totals.cost.empty());

    // The most decimals any position shows; an invalid one counts nowhere.
    list[1].decimals = "4";
    list[2].decimals = "6";
    list[2].inputs[0].clear();
    list[0].price = "300";
    content = SheetContentOf(ListOf(list), AnyDate);
    EXPECT_EQ(content.rows[1].mass, std::string("0,3054"));
    const double mass = 2 * 0.305362805928928;
    EXPECT_EQ(content.totals.mass,
              std::string(calc::TextFromNumber(*calc::RoundToDecimals(mass, "4"))));
    EXPECT_TRUE(content.costs);
    EXPECT_EQ(content.rows[0].cost, std::string("93,00")); // 0,31 kg as shown · 300
    EXPECT_EQ(content.totals.cost, std::string("93,00"));

    // Given areas alone have no lateral area to add up.
    content = SheetContentOf(
        ListOf({PipePosition(ShapeKind::GivenArea, {"150,5", "", "", "", "6000", "2"}, 0, "1")}),
        AnyDate);
    EXPECT_EQ(content.totals.lateralArea, std::string("—"));
    EXPECT_EQ(content.totals.mass, std::string("4,9"));
}

// A row read from a file keeps the text that named no alloy, and the sheet
// gives the list's reason; its totals are the list's texts.
TEST(SheetContent, ListsOwnReasonsAndTotals) {
    estimate::PositionList list = ListOf(MixedList(1));
    estimate::ListRow unknown;
    unknown.position =
        PipePosition(calc::ShapeKind::Round, {"20", "", "2", "", "1000", "1"}, 0, "2");
    unknown.position.alloy.reset();
    unknown.unknownAlloy = "Д99";
    list.insert(0, std::span(&unknown, 1));
    const estimate::SheetContent content = SheetContentOf(list, AnyDate);
    EXPECT_EQ(content.rows[0].fault, std::string("Неизвестный сплав «Д99»"));

    const estimate::TotalsTexts totals = list.totalsTexts();
    EXPECT_EQ(content.totals.mass, std::string(totals.mass));
    EXPECT_EQ(content.totals.lateralArea, std::string(totals.areaSquareMetres));
    EXPECT_TRUE(Contains(content.notes.front(), estimate::TotalsRuleText(list)))
        << content.notes.front();
}

// Round, square, round, round of the same section, square of another alloy
// with the same section, and a round one of another wall: three drawings.
TEST(SheetContent, DrawsEachDistinctSectionOnceForTheRowsThatShareIt) {
    using calc::ShapeKind;
    const estimate::Position round =
        PipePosition(ShapeKind::Round, {"20", "", "2", "", "1000", "1"}, 0, "2", "Поручень");
    const estimate::Position square =
        PipePosition(ShapeKind::Square, {"40", "", "2", "3", "6000", "10"}, 32, "3", "Стойка");
    estimate::Position otherAlloy = square;
    otherAlloy.alloy = 2;
    estimate::Position otherWall = round;
    otherWall.input(calc::PipeInput::Wall) = "1,5";
    const estimate::SheetContent content =
        SheetContentOf(ListOf({round, square, round, round, otherAlloy, otherWall}), AnyDate);
    ASSERT_EQ(content.sections.size(), 3u);
    EXPECT_EQ(content.sections[0].rows, (std::vector<std::size_t>{0, 2, 3}));
    EXPECT_EQ(estimate::SheetDrawingCaption(content, content.sections[0]), "№ 1, 3, 4   Ø20×2");
    EXPECT_EQ(estimate::SheetDrawingName(content, content.sections[0]), "Поручень · 1010 (АД00)");
    EXPECT_EQ(estimate::SheetDrawingCaption(content, content.sections[1]), "№ 2, 5   □40×2 R3");
    EXPECT_EQ(estimate::SheetDrawingName(content, content.sections[1]),
              "Стойка · 1560 (АМг6); Стойка · 1011 (АД0)");
    EXPECT_EQ(estimate::SheetDrawingCaption(content, content.sections[2]), "№ 6   Ø20×1,5");

    const estimate::SheetContent twelve =
        SheetContentOf(ListOf(std::vector<estimate::Position>(12, round)), AnyDate);
    ASSERT_EQ(twelve.sections.size(), 1u);
    EXPECT_EQ(estimate::SheetDrawingCaption(twelve, twelve.sections[0]), "№ 1–12   Ø20×2");

    EXPECT_TRUE(SheetContentOf(ListOf({round}), AnyDate, {}, estimate::SheetParts::TableOnly)
                    .sections.empty());
}

// The customer sees the prices and amounts with the markup, the header and
// the amounts with НДС; the table's total is the sum of the lines shown.
TEST(SheetContent, IsAnOfferWithTheCustomersPrices) {
    estimate::Position pipe = PipePosition(calc::ShapeKind::GivenArea,
                                           {"100", "", "", "", "1000", "10"}, 0, "3", "Профиль");
    pipe.price = "0,5"; // 2,7 kg: 1,35 a line, 1,49 with 10 %
    estimate::Offer offer;
    offer.customer = "ООО «Ромашка»";
    offer.order = "Заказ 17";
    offer.markup = "10";
    const estimate::SheetContent content = SheetContentOf(ListOf({pipe, pipe}), AnyDate, offer);
    EXPECT_TRUE(content.costs);
    EXPECT_FALSE(content.coatings);
    EXPECT_EQ(content.rows[0].price, "0,55");
    EXPECT_EQ(content.rows[0].cost, "1,49");
    EXPECT_EQ(content.totals.cost, "2,98");
    EXPECT_EQ(content.header,
              (std::vector<std::string>{"Заказчик: ООО «Ромашка»", "Объект / заказ: Заказ 17"}));
    ASSERT_EQ(content.offerLines.size(), 3u);
    EXPECT_EQ(content.offerLines[1].label, "НДС 22 %");
    EXPECT_EQ(content.offerLines[1].amount, "0,66");
    EXPECT_EQ(content.offerLines[2].amount, "3,64");
}

TEST(SheetContent, NotesNameTheAlloysPiAndTheCornerRule) {
    const estimate::SheetContent content = SheetContentOf(ListOf(MixedList(2)), AnyDate);
    const std::string notes =
        content.notes.front() + "\n" + content.notes[1] + "\n" + content.notes[2];
    EXPECT_TRUE(Contains(notes, "Позиций: 12, из них без расчёта: 4 (в итоги не входят)")) << notes;
    // Each alloy once, in catalogue order, with its own density: "1201
    // (АК4-1ч)" is 2,85 where "АК4-1ч (1201)" would be 2,8.
    EXPECT_TRUE(Contains(notes, "ГОСТ 4784-97: 1010 (АД00) — 2,7 г/см³; 1011 (АД0) — 2,71 г/см³; "
                                "1201 (АК4-1ч) — 2,85 г/см³; 1560 (АМг6) — 2,64 г/см³."))
        << notes;
    EXPECT_TRUE(Contains(notes, "π в расчёте: 3,14159265358979"));
    EXPECT_TRUE(Contains(notes, "r = R − t, но не менее 0,3 мм"));
}

// The catalogue has "АД31 (1310)" and "1310 (АД31)", one alloy: the note
// names it once, as the first row does. "АК4-1ч (1201)" at 2,8 and "1201
// (АК4-1ч)" at 2,85 differ, so both stay.
TEST(SheetContent, AlloysNoteNamesEachAlloyAsTheRowsDo) {
    const auto row = [](std::size_t alloy) {
        return PipePosition(calc::ShapeKind::Round, {"20", "", "2", "", "1000", "1"}, alloy, "2");
    };
    const estimate::SheetContent content =
        SheetContentOf(ListOf({row(46), row(14), row(15), row(52)}), AnyDate);
    EXPECT_EQ(content.rows[0].alloy, "АД31 (1310)");
    EXPECT_EQ(content.notes[1], "Плотности сплавов по ГОСТ 4784-97: 1201 (АК4-1ч) — 2,85 г/см³; "
                                "АД31 (1310) — 2,71 г/см³; АК4-1ч (1201) — 2,8 г/см³.");
}

} // namespace
