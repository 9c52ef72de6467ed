#include "calc/pipe.h"
#include "estimate/position.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

using calc::ShapeKind;
using estimate::Position;
using estimate::PositionFault;

Position Pipe(ShapeKind shape, std::array<std::string, 6> inputs, std::size_t alloy,
              std::string decimals) {
    Position position;
    position.shape = shape;
    position.inputs = std::move(inputs);
    position.alloy = alloy;
    position.decimals = std::move(decimals);
    return position;
}

// A round pipe 20 × 2, 1000 mm, one piece, alloy 0 (2,7), two decimals.
Position RoundPipe() {
    return Pipe(ShapeKind::Round, {"20", "", "2", "", "1000", "1"}, 0, "2");
}

TEST(EvaluatePosition, ShowsTheWindowsTexts) {
    for (const Position& position :
         {RoundPipe(), Pipe(ShapeKind::Square, {"40", "", "2", "3", "6000", "10"}, 0, "3"),
          Pipe(ShapeKind::Rectangular, {"60", "40", "3", "1", "6000", "5"}, 2, "2"),
          Pipe(ShapeKind::GivenArea, {"150,5", "", "", "", "6000", "2"}, 0, "1")}) {
        const estimate::PositionValues values = estimate::EvaluatePosition(position);
        ASSERT_TRUE(values.valid());
        const calc::PipeResults window = calc::ComputePipe(estimate::PipeInputsOf(position));
        EXPECT_EQ(values.massText, window.mass);
        EXPECT_EQ(values.lateralAreaText, window.lateralArea.value_or(""));
    }
}

TEST(EvaluatePosition, CostsTheMassAndTheCoatedArea) {
    Position position = RoundPipe();
    position.pricePerKilogram = "300";
    position.coatingPerSquareMetre = "150,5";
    const estimate::PositionValues values = estimate::EvaluatePosition(position);
    ASSERT_TRUE(values.valid());
    EXPECT_EQ(values.areaSquareMetres, 62831.8530717958 / 1e6);
    // The line's amount is rounded to the kopeck, as on an invoice.
    EXPECT_EQ(values.cost,
              estimate::KopecksOf(values.pipe.mass * 300 + values.areaSquareMetres * 150.5));
    EXPECT_EQ(*values.cost, 101.07);

    position.pricePerKilogram.clear();
    position.coatingPerSquareMetre.clear();
    EXPECT_FALSE(estimate::EvaluatePosition(position).cost.has_value());
}

struct FaultCase {
    const char* name;
    Position position;
    PositionFault fault;
    std::string text;

    friend void PrintTo(const FaultCase& row, std::ostream* os) { *os << row.name; }
};

class PositionFaultTest : public testing::TestWithParam<FaultCase> {};

TEST_P(PositionFaultTest, IsNamed) {
    const estimate::PositionValues values = estimate::EvaluatePosition(GetParam().position);
    EXPECT_EQ(values.fault, GetParam().fault);
    EXPECT_EQ(estimate::PositionFaultText(GetParam().position, values), GetParam().text);
    EXPECT_EQ(values.massText, "");
    EXPECT_EQ(values.lateralAreaText, "");
}

Position With(Position position, void (*change)(Position&)) {
    change(position);
    return position;
}

INSTANTIATE_TEST_SUITE_P(
    Positions, PositionFaultTest,
    testing::Values(
        FaultCase{"NoShape", With(RoundPipe(), [](Position& p) { p.shape.reset(); }),
                  PositionFault::NoShape, "Не задана форма сечения"},
        FaultCase{"NoAlloy", With(RoundPipe(), [](Position& p) { p.alloy.reset(); }),
                  PositionFault::Pipe, "Не выбран сплав"},
        FaultCase{"WallTooThick", With(RoundPipe(), [](Position& p) { p.inputs[2] = "11"; }),
                  PositionFault::Pipe, "Стенка больше половины диаметра"},
        FaultCase{"NegativeLength", With(RoundPipe(), [](Position& p) { p.inputs[4] = "-1000"; }),
                  PositionFault::NegativeLength, "Длина не может быть отрицательной"},
        FaultCase{"NegativeCount", With(RoundPipe(), [](Position& p) { p.inputs[5] = "-5"; }),
                  PositionFault::NegativeCount, "Количество не может быть отрицательным"},
        FaultCase{"NegativeCountOfAGivenArea",
                  Pipe(ShapeKind::GivenArea, {"150,5", "", "", "", "6000", "-1,5"}, 0, "1"),
                  PositionFault::NegativeCount, "Количество не может быть отрицательным"},
        FaultCase{"PriceWithAPoint",
                  With(RoundPipe(), [](Position& p) { p.pricePerKilogram = "3.5"; }),
                  PositionFault::PriceNotANumber, "Цена не задана числом"},
        FaultCase{"CoatingPriceInLetters",
                  With(RoundPipe(), [](Position& p) { p.coatingPerSquareMetre = "дорого"; }),
                  PositionFault::CoatingPriceNotANumber, "Цена покрытия не задана числом"},
        FaultCase{"EmptyDiameterIsNamed", With(RoundPipe(), [](Position& p) { p.inputs[0] = ""; }),
                  PositionFault::Pipe, "Не указан диаметр"},
        FaultCase{"DiameterInLettersIsNoNumber",
                  With(RoundPipe(), [](Position& p) { p.inputs[0] = "двадцать"; }),
                  PositionFault::Pipe, "Диаметр не задан числом"},
        FaultCase{"EmptyRadiusOfASquareTubeAllowsZero",
                  Pipe(ShapeKind::Square, {"40", "", "2", "", "6000", "2"}, 0, "1"),
                  PositionFault::Pipe, "Не указан радиус: для квадратной трубы допустим R 0"},
        FaultCase{"EmptyRadiusOfARectangularTubeAllowsZero",
                  Pipe(ShapeKind::Rectangular, {"60", "40", "2", "", "6000", "2"}, 0, "1"),
                  PositionFault::Pipe, "Не указан радиус: для прямоугольной трубы допустим R 0"},
        FaultCase{"EmptyCountIsNamed", With(RoundPipe(), [](Position& p) { p.inputs[5] = ""; }),
                  PositionFault::Pipe, "Не указано количество труб"}),
    [](const auto& info) { return std::string(info.param.name); });

// A profile without a lateral area takes no coating: the row still counts,
// its metal is costed, and a note says why the coating is not.
TEST(EvaluatePosition, CostsTheMetalOfAGivenAreaWithACoatingPriceAndSaysWhy) {
    Position area = Pipe(ShapeKind::GivenArea, {"150,5", "", "", "", "6000", "2"}, 0, "1");
    area.coatingPerSquareMetre = "100";
    const estimate::PositionValues coatingOnly = estimate::EvaluatePosition(area);
    EXPECT_TRUE(coatingOnly.valid());
    EXPECT_FALSE(coatingOnly.cost.has_value());
    EXPECT_EQ(estimate::PositionFaultText(area, coatingOnly),
              "Покрытие не посчитано: у профиля с заданной площадью сечения нет боковой "
              "поверхности");

    area.pricePerKilogram = "300";
    const estimate::PositionValues priced = estimate::EvaluatePosition(area);
    ASSERT_TRUE(priced.cost.has_value());
    EXPECT_EQ(*priced.cost, estimate::KopecksOf(priced.pipe.mass * 300));
    estimate::Totals totals;
    totals.add(priced);
    EXPECT_EQ(totals.validCount, 1u);
    EXPECT_EQ(totals.cost, priced.cost);
}

TEST(Totals, SumUnroundedValuesOfValidPositionsOnly) {
    Position priced = RoundPipe();
    priced.pricePerKilogram = "300";
    Position area = Pipe(ShapeKind::GivenArea, {"150,5", "", "", "", "6000", "2"}, 0, "0");
    Position invalid = RoundPipe();
    invalid.inputs[0].clear();

    estimate::Totals totals;
    const estimate::PositionValues first = estimate::EvaluatePosition(priced);
    const estimate::PositionValues second = estimate::EvaluatePosition(area);
    for (const Position& position : {priced, area, invalid})
        totals.add(estimate::EvaluatePosition(position));

    EXPECT_EQ(totals.validCount, 2u);
    EXPECT_EQ(totals.invalidCount, 1u);
    EXPECT_EQ(totals.mass, first.pipe.mass + second.pipe.mass);
    EXPECT_EQ(totals.areaSquareMetres, first.areaSquareMetres);
    EXPECT_EQ(totals.cost, first.cost);
    // The list shows "5" for the given area's mass, rounded to no decimals;
    // the sum keeps its unrounded 4,8762.
    EXPECT_EQ(second.massText, "5");
    EXPECT_NEAR(totals.mass - first.pipe.mass, 4.8762, 1e-12);
}

} // namespace
