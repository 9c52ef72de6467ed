/*
 * Tests EditedRow and CellRefusal, which take the text typed into one cell of the list window.
 * EditedRow gives back the changed row, or no row when the cell cannot hold the text, and
 * CellRefusal gives the reason for a refusal. Every case starts from the same Round() row and
 * states the whole row it expects, so each case also proves which fields the edit leaves alone. A
 * parameterised suite covers the accepted edits, and two plain tests cover the refusals.
 */
#include "alloys/alloy_lookup.h"
#include "calc/number_text.h"
#include "estimate/list/list_edit.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

using estimate::ListColumn;
using estimate::ListRow;
using estimate::PriceBasis;

// Carries a file's unknown alloy and basis texts and a wanted mass beside a known alloy and no
// basis. Each edit case then shows which of these it clears and which it keeps: only the alloy
// edits clear unknownAlloy, only the basis edits clear unknownPriceBasis, and only the count
// clears wantedMass.
ListRow Round() {
    ListRow row;
    row.position.shape = calc::ShapeKind::Round;
    row.position.inputs = {"20", "", "2", "", "6000", "10"};
    row.position.alloy = 32;
    row.unknownAlloy = "АМг99";
    row.unknownPriceBasis = "пуд";
    row.position.priceBasis.reset();
    row.wantedMass = "500";
    return row;
}

struct EditCase {
    const char* name;
    ListColumn column;
    std::string typed;
    ListRow expected;

    friend void PrintTo(const EditCase& edit, std::ostream* os) { *os << edit.name; }
};

// Builds the expected row as Round() with one change applied, so a case spells out only the fields
// the edit touches.
template <class Change> ListRow RoundWith(Change change) {
    ListRow row = Round();
    change(row);
    return row;
}

class EditedRowTest : public testing::TestWithParam<EditCase> {};

// Numbers as the window's cells take them: a point is the comma, blanks
// between thousands go; the alloy and the basis by their names clear the
// texts of a file that named none; a count typed answers a wanted mass.
TEST_P(EditedRowTest, TakesTheTypedTextAsTheListWindowDoes) {
    // EditedRow gives nothing when the cell refuses the text, so the assert stops the test before
    // it compares against an empty optional.
    const std::optional<ListRow> edited =
        estimate::EditedRow(Round(), GetParam().column, GetParam().typed);
    ASSERT_TRUE(edited);
    EXPECT_EQ(*edited, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, EditedRowTest,
    testing::Values(
        EditCase{"Name", ListColumn::Name, "Стойка; левая",
                 RoundWith([](ListRow& r) { r.position.name = "Стойка; левая"; })},
        EditCase{"SectionWithPoints", ListColumn::Section, "25.4×1.5", RoundWith([](ListRow& r) {
                     r.position.inputs[0] = "25,4";
                     r.position.inputs[2] = "1,5";
                 })},
        EditCase{"LengthWithThousands", ListColumn::Length, "6 000,5",
                 RoundWith([](ListRow& r) { r.position.inputs[4] = "6000,5"; })},
        EditCase{"CountClearsTheWantedMass", ListColumn::Count, "12", RoundWith([](ListRow& r) {
                     r.position.inputs[5] = "12";
                     r.wantedMass.clear();
                 })},
        EditCase{"DecimalsWithAPoint", ListColumn::Decimals, "0.5",
                 RoundWith([](ListRow& r) { r.position.decimals = "0,5"; })},
        EditCase{"PriceWithTrailingZeros", ListColumn::Price, "1 250.50",
                 RoundWith([](ListRow& r) { r.position.price = "1250,5"; })},
        EditCase{"Coating", ListColumn::Coating, "85.5",
                 RoundWith([](ListRow& r) { r.position.coatingPerSquareMetre = "85,5"; })},
        EditCase{"AlloyByItsLetters", ListColumn::Alloy, "Д16", RoundWith([](ListRow& r) {
                     r.position.alloy = alloys::FindAlloy("Д16");
                     r.unknownAlloy.clear();
                 })},
        EditCase{"AlloyEmptiedIsNone", ListColumn::Alloy, "", RoundWith([](ListRow& r) {
                     r.position.alloy.reset();
                     r.unknownAlloy.clear();
                 })},
        EditCase{"BasisByItsUnit", ListColumn::PriceBasis, "т", RoundWith([](ListRow& r) {
                     r.position.priceBasis = PriceBasis::Tonne;
                     r.unknownPriceBasis.clear();
                 })},
        EditCase{"BasisEmptiedIsPerKilogram", ListColumn::PriceBasis, "", RoundWith([](ListRow& r) {
                     r.position.priceBasis = PriceBasis::Kilogram;
                     r.unknownPriceBasis.clear();
                 })}),
    [](const auto& info) { return std::string(info.param.name); });

// Mass is computed and takes no text. АМг99 and пуд are the unknown names Round() already carries,
// and typing them again gives no row rather than a known value.
TEST(EditedRow, TakesNothingForAComputedCellOrANameOfNothing) {
    EXPECT_FALSE(estimate::EditedRow(Round(), ListColumn::Mass, "12"));
    EXPECT_FALSE(estimate::EditedRow(Round(), ListColumn::Alloy, "АМг99"));
    EXPECT_FALSE(estimate::EditedRow(Round(), ListColumn::PriceBasis, "пуд"));
}

TEST(CellRefusal, SaysWhyInRussianAndTakesWhatTheRowCanHold) {
    const ListRow row = Round();
    EXPECT_EQ(estimate::CellRefusal(row, ListColumn::Length, "три"),
              calc::NotANumberText({}, "три"));
    EXPECT_EQ(estimate::CellRefusal(row, ListColumn::Section, "20×два"),
              calc::NotANumberText({}, "два"));
    EXPECT_EQ(estimate::CellRefusal(row, ListColumn::Alloy, "АМг99"),
              alloys::UnknownAlloyText("АМг99"));
    EXPECT_EQ(estimate::CellRefusal(row, ListColumn::Mass, "12"),
              "«Масса, кг» вычисляется и не правится");
    // Only that some reason comes back is checked here, not its words.
    EXPECT_TRUE(estimate::CellRefusal(row, ListColumn::PriceBasis, "пуд"));
    // Each of these is accepted with no reason: a price with a thousands blank, an emptied length
    // or basis, an alloy in lower case, and any name.
    for (const auto& [column, typed] :
         {std::pair{ListColumn::Price, "385 000"}, std::pair{ListColumn::Length, ""},
          std::pair{ListColumn::PriceBasis, ""}, std::pair{ListColumn::Alloy, "амг6"},
          std::pair{ListColumn::Name, "что угодно"}})
        EXPECT_EQ(estimate::CellRefusal(row, column, typed), std::nullopt) << typed;
}

} // namespace
