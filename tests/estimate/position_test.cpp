/*
 * Checks estimate::EvaluatePosition, PositionFaultText, Totals and KopecksOf on Positions built
 * from six text inputs (diameter or width, height, wall, radius, length in mm, count), an alloy
 * index and a decimals text. Valid positions must show the same mass and lateral-area texts as
 * calc::ComputePipe, and each bad input must yield its own PositionFault and text with empty
 * values. Trade figures must come from the unrounded mass. Costs multiply the quantity as shown by
 * the price for its basis and add the coating, and Totals adds only valid positions' unrounded
 * values.
 */
#include "alloys/alloy_lookup.h"
#include "calc/pipe.h"
#include "estimate/list/position.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

using calc::ShapeKind;
using estimate::Position;
using estimate::PositionFault;

// Sets the shape, inputs, alloy index and decimals; price, coating price and price basis stay at
// Position's defaults, which the costing below treats as a price per kilogram (0,31 kg · 300 =
// 93,00).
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
    // Height and radius stay empty because a round tube does not read them; inputs[4] is the
    // length in mm and inputs[5] the count, which the fault cases change by index.
    return Pipe(ShapeKind::Round, {"20", "", "2", "", "1000", "1"}, 0, "2");
}

// The four shapes each go through both paths; a given area has no lateral area, so ComputePipe's
// empty optional becomes "" and must match an empty lateralAreaText.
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

// The area in m² is the window's mm² divided by 10^6: π·20·1000 = 62831,85 mm² gives 0,0628318 m²,
// compared exactly, so the code must do that same division.
TEST(EvaluatePosition, CostsTheMassAndTheCoatedArea) {
    Position position = RoundPipe();
    position.price = "300";
    position.coatingPerSquareMetre = "150,5";
    const estimate::PositionValues values = estimate::EvaluatePosition(position);
    ASSERT_TRUE(values.valid());
    EXPECT_EQ(values.areaSquareMetres, 62831.8530717958 / 1e6);
    // As printed, each to the kopeck: 0,31 kg · 300 = 93,00 and
    // 0,06283185 m² · 150,5 = 9,456 (not the unrounded 0,2986 kg's 89,57).
    EXPECT_EQ(*values.cost, 102.46);

    // With no price and no coating price the position has no cost at all, not a cost of zero.
    position.price.clear();
    position.coatingPerSquareMetre.clear();
    EXPECT_FALSE(estimate::EvaluatePosition(position).cost.has_value());
}

// One named fault row; name becomes the test's suffix and, through PrintTo, what gtest prints in
// place of the object's bytes.
struct FaultCase {
    const char* name;
    Position position;
    PositionFault fault;
    std::string text;

    friend void PrintTo(const FaultCase& row, std::ostream* os) { *os << row.name; }
};

class PositionFaultTest : public testing::TestWithParam<FaultCase> {};

// Every fault leaves both value texts empty, so a faulty row never shows a mass. Many different
// inputs share PositionFault::Pipe and are told apart only by the text, so the text is checked as
// well as the enum.
TEST_P(PositionFaultTest, IsNamed) {
    const estimate::PositionValues values = estimate::EvaluatePosition(GetParam().position);
    EXPECT_EQ(values.fault, GetParam().fault);
    EXPECT_EQ(estimate::PositionFaultText(GetParam().position, values), GetParam().text);
    EXPECT_EQ(values.massText, "");
    EXPECT_EQ(values.lateralAreaText, "");
}

// Takes a copy, so each row changes one field of a fresh RoundPipe; the captureless lambdas in the
// rows convert to this function pointer.
Position With(Position position, void (*change)(Position&)) {
    change(position);
    return position;
}

// Negative length and count have their own faults, while a negative diameter or area falls under
// Pipe. The "inf" and "nan" lengths are not numbers, but "1E400" is a number outside the double
// range. A price with a point such as "3.5" is not a number. The row names must stay letters and
// digits, as gtest requires of test names.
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
        FaultCase{"NegativeDiameterIsNamed",
                  With(RoundPipe(), [](Position& p) { p.inputs[0] = "-20"; }), PositionFault::Pipe,
                  "Диаметр не может быть отрицательным"},
        FaultCase{"NegativeGivenArea",
                  Pipe(ShapeKind::GivenArea, {"-100", "", "", "", "1000", "1"}, 0, "3"),
                  PositionFault::Pipe, "Площадь сечения не может быть отрицательной"},
        FaultCase{"PriceWithAPoint", With(RoundPipe(), [](Position& p) { p.price = "3.5"; }),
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
                  PositionFault::Pipe, "Не указано количество труб"},
        FaultCase{"LengthBeyondTheDoubleRange",
                  With(RoundPipe(), [](Position& p) { p.inputs[4] = "1E400"; }),
                  PositionFault::LengthBeyondRange, "Длина вне диапазона чисел"},
        FaultCase{"LengthInfinity", With(RoundPipe(), [](Position& p) { p.inputs[4] = "inf"; }),
                  PositionFault::Pipe, "Длина не задана числом"},
        FaultCase{"LengthNotANumber", With(RoundPipe(), [](Position& p) { p.inputs[4] = "nan"; }),
                  PositionFault::Pipe, "Длина не задана числом"},
        FaultCase{"NegativePrice", With(RoundPipe(), [](Position& p) { p.price = "-350"; }),
                  PositionFault::NegativePrice, "Цена не может быть отрицательной"},
        FaultCase{"PriceBeyondTheDoubleRange",
                  With(RoundPipe(), [](Position& p) { p.price = "1E400"; }),
                  PositionFault::PriceBeyondRange, "Цена вне диапазона чисел"},
        FaultCase{"PriceInfinity", With(RoundPipe(), [](Position& p) { p.price = "inf"; }),
                  PositionFault::PriceNotANumber, "Цена не задана числом"},
        FaultCase{"PriceNotANumber", With(RoundPipe(), [](Position& p) { p.price = "nan"; }),
                  PositionFault::PriceNotANumber, "Цена не задана числом"},
        FaultCase{"NegativeCoatingPrice",
                  With(RoundPipe(), [](Position& p) { p.coatingPerSquareMetre = "-1"; }),
                  PositionFault::NegativeCoatingPrice, "Цена покрытия не может быть отрицательной"},
        FaultCase{"CoatingPriceBeyondTheDoubleRange",
                  With(RoundPipe(), [](Position& p) { p.coatingPerSquareMetre = "-1E400"; }),
                  PositionFault::CoatingPriceBeyondRange, "Цена покрытия вне диапазона чисел"},
        // 1,7E308 руб/кг for 0,31 kg is a number; for 100 pipes it is not.
        FaultCase{"CostBeyondTheDoubleRange",
                  With(RoundPipe(),
                       [](Position& p) {
                           p.inputs[5] = "100";
                           p.price = "1,7E308";
                       }),
                  PositionFault::CostBeyondRange,
                  "Стоимость больше 9\u202F999\u202F999\u202F999\u202F999,99 руб"},
        // 0,31 kg at 10^14 руб/кг: a sum whose kopecks no number text keeps.
        FaultCase{"CostBeyondTheKopecks", With(RoundPipe(), [](Position& p) { p.price = "1E14"; }),
                  PositionFault::CostBeyondRange,
                  "Стоимость больше 9\u202F999\u202F999\u202F999\u202F999,99 руб"},
        FaultCase{"NoPriceBasis", With(RoundPipe(), [](Position& p) { p.priceBasis.reset(); }),
                  PositionFault::NoPriceBasis, "Не задано, за что цена: кг, т, м или шт"}),
    [](const auto& info) { return std::string(info.param.name); });

// A profile without a lateral area takes no coating: the row still counts,
// its metal is costed, and a note says why the coating is not.
TEST(EvaluatePosition, CostsTheMetalOfAGivenAreaWithACoatingPriceAndSaysWhy) {
    // Given area 150,5 mm², 6000 mm, two pieces, alloy 0, one decimal; with only a coating price
    // the row counts as valid yet uncosted, and PositionFaultText still gives a note for it.
    Position area = Pipe(ShapeKind::GivenArea, {"150,5", "", "", "", "6000", "2"}, 0, "1");
    area.coatingPerSquareMetre = "100";
    const estimate::PositionValues coatingOnly = estimate::EvaluatePosition(area);
    EXPECT_TRUE(coatingOnly.valid());
    EXPECT_FALSE(coatingOnly.cost.has_value());
    EXPECT_EQ(estimate::PositionFaultText(area, coatingOnly),
              "Покрытие не посчитано: у профиля с заданной площадью сечения нет боковой "
              "поверхности");

    // Adding a metal price costs the mass as shown with one decimal; the coating price still adds
    // nothing.
    area.price = "300";
    const estimate::PositionValues priced = estimate::EvaluatePosition(area);
    ASSERT_TRUE(priced.cost.has_value());
    EXPECT_EQ(*priced.cost, 1470.0); // 4,9 kg as shown · 300
    // Totals.add counts the costed row as valid, and its cost becomes the total.
    estimate::Totals totals;
    totals.add(priced);
    EXPECT_EQ(totals.validCount, 1u);
    EXPECT_EQ(totals.cost, priced.cost);
}

// The trade's figures of a position against hand-checked ones. A round tube
// Ø20×2 of АД31 (2,71 g/cm³) as size tables give it: the section is
// π·(20−2)·2 = 113,0973 mm², one metre of it 113,0973·1000 mm³ = 113,0973 cm³,
// which weigh 113,0973·2,71 g = 0,306494 kg; a tonne is 1000/0,306494 =
// 3262,709 m of it. A profile of F 113,1 mm² of АМг6 (2,64): 113,1·2,64/1000
// = 0,298584 kg/m, 1000/0,298584 = 3349,141 m/t.
struct TradeCase {
    const char* name;
    Position position;
    // Kilograms in one metre, from the unrounded mass over the metres.
    double massPerMetre;
    // Metres in a tonne, 1000 / massPerMetre.
    double metresPerTonne;
    // Length in mm / 1000 times the count, e.g. 2500,5 · 3 / 1000 = 7,5015.
    double metres;

    friend void PrintTo(const TradeCase& row, std::ostream* os) { *os << row.name; }
};

class TradeFiguresTest : public testing::TestWithParam<TradeCase> {};

// The tolerances of 5e-7 and 5e-4 fit the six and three decimals of the hand figures; metres is
// compared exactly, as it comes from the length and count alone.
TEST_P(TradeFiguresTest, ComeFromTheUnroundedMass) {
    const estimate::PositionValues values = estimate::EvaluatePosition(GetParam().position);
    ASSERT_TRUE(values.valid());
    EXPECT_NEAR(values.massPerMetre, GetParam().massPerMetre, 5e-7);
    EXPECT_NEAR(values.metresPerTonne, GetParam().metresPerTonne, 5e-4);
    EXPECT_EQ(values.metres, GetParam().metres);
    // Never from the rounded mass: with no decimals the window's mass of one
    // tube of 6 m is "2", and 2/6 m would make 0,333 kg/m.
    EXPECT_EQ(values.massPerMetre, values.pipe.mass / values.metres);
}

// Round Ø20×2 of the catalogue alloy "АД31"; FindAlloy's result is dereferenced, so the catalogue
// must hold that name.
Position RoundAd31(std::string length, std::string count, std::string decimals) {
    return Pipe(ShapeKind::Round, {"20", "", "2", "", std::move(length), std::move(count)},
                *alloys::FindAlloy("АД31"), std::move(decimals));
}

// Ten pipes or 7,5 m change the mass and the metres in step, so kg/m and m/t stay those of one
// metre; the given area's 3000 mm × 2 makes 6 m.
INSTANTIATE_TEST_SUITE_P(
    Positions, TradeFiguresTest,
    testing::Values(
        TradeCase{"RoundTubeOfASizeTable", RoundAd31("6000", "1", "0"), 0.306494, 3262.709, 6.0},
        TradeCase{"ManyPipesWeighAsMuchPerMetre", RoundAd31("6000", "10", "3"), 0.306494, 3262.709,
                  60.0},
        TradeCase{"PartOfAMillimetre", RoundAd31("2500,5", "3", "2"), 0.306494, 3262.709, 7.5015},
        TradeCase{"GivenAreaHasAMassPerMetreToo",
                  Pipe(ShapeKind::GivenArea, {"113,1", "", "", "", "3000", "2"},
                       *alloys::FindAlloy("АМг6"), "1"),
                  0.298584, 3349.141, 6.0}),
    [](const auto& info) { return std::string(info.param.name); });

// No pipes, or pipes of no length, weigh nothing, as in the calculator
// window, and have no mass of a metre.
TEST(EvaluatePosition, NoMetresHaveNoMassPerMetre) {
    // Zero count or zero length gives 0 m and a mass of "0"; the mass of a metre is then zero over
    // zero, a NaN, and metresPerTonne follows as NaN rather than an infinity.
    for (const Position& position : {RoundAd31("6000", "0", "2"), RoundAd31("0", "10", "2")}) {
        const estimate::PositionValues values = estimate::EvaluatePosition(position);
        ASSERT_TRUE(values.valid());
        EXPECT_EQ(values.massText, "0");
        EXPECT_EQ(values.metres, 0.0);
        EXPECT_TRUE(std::isnan(values.massPerMetre));
        EXPECT_TRUE(std::isnan(values.metresPerTonne));
    }
}

// Ten pipes Ø20×2 АД31 of 6 m: 60 m, 60·0,3064938 = 18,389627 kg shown as
// 18,39, lateral area π·20·6000·10 mm² = 3,769911 m². The amount is the
// quantity as shown times the price, exactly: 18,39·385,5 = 7089,345, whose
// product in doubles lies just below the half kopeck.
struct BasisCase {
    // Price basis, the price text, and the expected cost in roubles after rounding to kopecks.
    estimate::PriceBasis basis;
    const char* price;
    double cost;
};

// Each basis takes the quantity as shown: kg and t use the mass 18,39, m uses 60 and a piece uses
// 10. The expected costs are compared exactly, so they must be the kopeck-rounded doubles.
TEST(EvaluatePosition, CostsWhatThePriceIsPer) {
    const BasisCase cases[] = {
        {estimate::PriceBasis::Kilogram, "385,5", 7089.35}, // 18,39·385,5
        {estimate::PriceBasis::Tonne, "385500", 7089.35},   // 0,01839·385500
        {estimate::PriceBasis::Metre, "120", 7200.00},      // 60·120
        {estimate::PriceBasis::Piece, "720,01", 7200.10},   // 10·720,01
        {estimate::PriceBasis::Piece, "0", 0.00},           // given away
    };
    // Each case starts from a fresh position, so the coating set late in one pass does not reach
    // the next case's bare cost.
    for (const BasisCase& c : cases) {
        Position position = RoundAd31("6000", "10", "2");
        position.price = c.price;
        position.priceBasis = c.basis;
        const estimate::PositionValues bare = estimate::EvaluatePosition(position);
        ASSERT_TRUE(bare.cost.has_value()) << c.price;
        EXPECT_EQ(*bare.cost, c.cost) << c.price;
        // The coating comes on top whatever the metal's price is per:
        // 3,769911·150 = 565,4867.
        position.coatingPerSquareMetre = "150";
        // The coating's unrounded 565,4866… is added to the bare cost and the sum is rounded once
        // with KopecksOf, not each part on its own.
        EXPECT_EQ(estimate::EvaluatePosition(position).cost,
                  estimate::KopecksOf(*bare.cost + 565.4866776461622))
            << c.price;
    }
}

// priced is valid and costed; area is valid with mass only (no lateral area, no price); invalid
// has an empty diameter.
TEST(Totals, SumUnroundedValuesOfValidPositionsOnly) {
    Position priced = RoundPipe();
    priced.price = "300";
    Position area = Pipe(ShapeKind::GivenArea, {"150,5", "", "", "", "6000", "2"}, 0, "0");
    Position invalid = RoundPipe();
    invalid.inputs[0].clear();

    estimate::Totals totals;
    // first and second come from separate calls on the same positions, so they hold the values
    // that add() receives in the loop.
    const estimate::PositionValues first = estimate::EvaluatePosition(priced);
    const estimate::PositionValues second = estimate::EvaluatePosition(area);
    for (const Position& position : {priced, area, invalid})
        totals.add(estimate::EvaluatePosition(position));

    // Only the empty-diameter row counts as invalid, and its values add nothing.
    EXPECT_EQ(totals.validCount, 2u);
    EXPECT_EQ(totals.invalidCount, 1u);
    EXPECT_EQ(totals.mass, first.pipe.mass + second.pipe.mass);
    // Area and cost come only from priced, since the given area has neither.
    EXPECT_EQ(totals.areaSquareMetres, first.areaSquareMetres);
    EXPECT_EQ(totals.cost, first.cost);
    // The list shows "5" for the given area's mass, rounded to no decimals;
    // the sum keeps its unrounded 4,8762.
    EXPECT_EQ(second.massText, "5");
    EXPECT_NEAR(totals.mass - first.pipe.mass, 4.8762, 1e-12);
}

} // namespace
