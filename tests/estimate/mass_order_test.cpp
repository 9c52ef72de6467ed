/*
 * Tests OrderByMass, which turns a wanted order mass into a count of whole pieces of a position,
 * and MassOrderFaultText, which words the reason when no count comes out. An order gives the
 * pieces, their total metres, the pipe's values at that count and the position with its count
 * filled in. The wanted mass may carry т or кг and may use a point or a comma.
 */
#include "estimate/list/mass_order.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

using calc::ShapeKind;
using estimate::MassOrderFault;

// Alloy 0 has the density 2,7.
estimate::Position Pipe(ShapeKind shape, std::string mainDimension, std::string wall,
                        std::string length) {
    // Each test position has no count of its own; OrderByMass fills it in.
    estimate::Position position;
    position.shape = shape;
    position.input(calc::PipeInput::MainDimension) = std::move(mainDimension);
    position.input(calc::PipeInput::Wall) = std::move(wall);
    position.input(calc::PipeInput::Length) = std::move(length);
    position.alloy = 0;
    position.decimals = "3";
    return position;
}

struct OrderCase {
    const char* name;
    estimate::Position position;
    const char* wanted;
    std::uint64_t pieces;
    const char* metres;
    const char* mass; // of the pieces, as the list shows it

    friend void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }
};

class OrderByMassTest : public testing::TestWithParam<OrderCase> {};

// Checked by hand: Ø20×2 weighs 0,30536 kg a metre at 2,7 g/cm³, as
// suppliers' tables give it (0,305 kg/m); 10 kg of it is 32,75 metres.
TEST_P(OrderByMassTest, GivesTheFewestPiecesThatMakeTheMass) {
    const estimate::MassOrder order = estimate::OrderByMass(GetParam().position, GetParam().wanted);
    ASSERT_EQ(order.fault, MassOrderFault::None);
    EXPECT_EQ(order.pieces, GetParam().pieces);
    EXPECT_EQ(order.metresText, GetParam().metres);
    EXPECT_EQ(order.values.massText, GetParam().mass);
    // The returned position carries the count as text, so the list shows the same number the order
    // found.
    EXPECT_EQ(order.position.input(calc::PipeInput::Count), std::to_string(GetParam().pieces));
}

// Worked: 10 kg over 0,30536 kg is 32,75, rounded up to 33 one-metre pieces weighing 10,077 kg.
// 500 kg over 1,83216 kg per 6 m piece is 272,9, so 273 pieces and 1638 m. A 2,5 m piece already
// outweighs 0,1 kg, so one piece is enough.
INSTANTIATE_TEST_SUITE_P(
    Orders, OrderByMassTest,
    testing::Values(OrderCase{"KilogramsInMetrePieces", Pipe(ShapeKind::Round, "20", "2", "1000"),
                              "10", 33, "33", "10,077"},
                    OrderCase{"TonnesInSixMetrePieces", Pipe(ShapeKind::Round, "20", "2", "6000"),
                              "0,5 т", 273, "1638", "500,184"},
                    // 100 mm² × 1 m × 2,7 = 0,27 kg a piece: 2,7 kg is ten pieces exactly,
                    // not eleven, and a gram more is eleven.
                    OrderCase{"ExactlyTheMassOfTenPieces",
                              Pipe(ShapeKind::GivenArea, "100", "", "1000"), "2,7кг", 10, "10",
                              "2,7"},
                    OrderCase{"AGramMore", Pipe(ShapeKind::GivenArea, "100", "", "1000"), "2,701",
                              11, "11", "2,97"},
                    OrderCase{"LessThanOnePiece", Pipe(ShapeKind::Round, "20", "2", "2500"), "0,1",
                              1, "2,5", "0,763"}));

TEST(OrderByMass, SaysWhyThereIsNoCount) {
    const estimate::Position pipe = Pipe(ShapeKind::Round, "20", "2", "1000");
    // 1E306т is a number but goes out of range once tonnes become kilograms. 1E20 kg is in range
    // yet needs more pieces than can be counted, and a zero length makes a piece weigh nothing.
    const struct {
        estimate::Position position;
        const char* wanted;
        MassOrderFault fault;
        const char* text;
    } cases[] = {
        {pipe, "много", MassOrderFault::MassNotANumber, "Масса заказа «много» — не число"},
        {pipe, "0", MassOrderFault::MassNotPositive, "Масса заказа должна быть больше нуля: «0»"},
        {pipe, "-5 т", MassOrderFault::MassNotPositive,
         "Масса заказа должна быть больше нуля: «-5 т»"},
        {pipe, "1E400", MassOrderFault::MassBeyondRange,
         "Масса заказа вне диапазона чисел: «1E400»"},
        {pipe, "1E306т", MassOrderFault::MassBeyondRange,
         "Масса заказа вне диапазона чисел: «1E306т»"},
        {pipe, "1E20", MassOrderFault::TooManyPieces,
         "Масса заказа «1E20» требует больше труб, чем можно сосчитать"},
        {Pipe(ShapeKind::Round, "20", "2", "0"), "10", MassOrderFault::NoLength,
         "Масса одной трубы равна нулю: число труб по массе не найти"},
        {Pipe(ShapeKind::Round, "20", "11", "1000"), "10", MassOrderFault::Pipe, ""},
    };
    for (const auto& c : cases) {
        // Every fault leaves the pieces at zero, whatever the reason.
        const estimate::MassOrder order = estimate::OrderByMass(c.position, c.wanted);
        EXPECT_EQ(order.fault, c.fault) << c.wanted;
        EXPECT_EQ(order.pieces, 0u) << c.wanted;
        const std::string text = estimate::MassOrderFaultText(order, c.wanted);
        // When the pipe itself cannot be computed, here a wall of 11 on a diameter of 20, the text
        // is the position's own fault and the mass order adds no words.
        if (c.fault == MassOrderFault::Pipe)
            EXPECT_EQ(text, estimate::PositionFaultText(order.position, order.values));
        else
            EXPECT_EQ(text, c.text);
    }
}

} // namespace
