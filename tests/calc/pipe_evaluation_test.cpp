#include "calc/number_text.h"
#include "calc/pipe_evaluation.h"
#include "calc/pipe_fault_text.h"
#include "pipe_rows.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <string_view>

namespace {

using calc::PipeFault;
using calc::ShapeKind;

using calc_test::inputs;

struct FaultCase {
    const char* name;
    calc::PipeInputs in;
    PipeFault fault;
    std::string_view text;

    friend void PrintTo(const FaultCase& row, std::ostream* os) { *os << row.name; }
};

class EvaluatePipeFault : public testing::TestWithParam<FaultCase> {};

TEST_P(EvaluatePipeFault, NamesTheFirstFailingStepInRussian) {
    const FaultCase& row = GetParam();
    const calc::PipeEvaluation evaluation = calc::EvaluatePipe(row.in);
    EXPECT_FALSE(evaluation.valid());
    EXPECT_EQ(evaluation.fault, row.fault);
    EXPECT_EQ(calc::PipeFaultText(evaluation.fault, row.in.shape), row.text);
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, EvaluatePipeFault,
    testing::Values(
        FaultCase{"EmptyDiameter", inputs(ShapeKind::Round, "", "", "2", "", "1000", "1", "2"),
                  PipeFault::MainDimensionNotANumber, "Диаметр не задан числом"},
        FaultCase{"LettersAsSide", inputs(ShapeKind::Square, "abc", "", "2", "3", "1000", "1", "2"),
                  PipeFault::MainDimensionNotANumber, "Сторона не задана числом"},
        FaultCase{"TwoCommasInWidth",
                  inputs(ShapeKind::Rectangular, "6,0,", "40", "3", "1", "1000", "1", "2"),
                  PipeFault::MainDimensionNotANumber, "Ширина не задана числом"},
        FaultCase{"OnlyACommaAsArea",
                  inputs(ShapeKind::GivenArea, ",", "", "", "", "1000", "1", "2"),
                  PipeFault::MainDimensionNotANumber, "Площадь сечения не задана числом"},
        FaultCase{"NoHeight", inputs(ShapeKind::Rectangular, "60", "", "3", "1", "1000", "1", "2"),
                  PipeFault::HeightNotANumber, "Высота не задана числом"},
        FaultCase{"PointInWall", inputs(ShapeKind::Round, "20", "", "2.5", "", "1000", "1", "2"),
                  PipeFault::WallNotANumber, "Стенка не задана числом"},
        FaultCase{"NoRadius", inputs(ShapeKind::Square, "40", "", "2", "", "1000", "1", "2"),
                  PipeFault::CornerRadiusNotANumber, "Радиус не задан числом"},
        FaultCase{"NoLength", inputs(ShapeKind::GivenArea, "150,5", "", "", "", "", "2", "1"),
                  PipeFault::LengthNotANumber, "Длина не задана числом"},
        FaultCase{"NoCount", inputs(ShapeKind::Round, "20", "", "2", "", "1000", "", "2"),
                  PipeFault::CountNotANumber, "Количество труб не задано числом"},
        FaultCase{"RadiusBeyondHalfTheSide",
                  inputs(ShapeKind::Square, "40", "", "2", "20,01", "1000", "1", "2"),
                  PipeFault::RadiusOverHalfMainDimension, "Радиус больше половины стороны"},
        FaultCase{"RadiusBeyondHalfTheWidth",
                  inputs(ShapeKind::Rectangular, "30", "40", "2", "15,5", "1000", "1", "2"),
                  PipeFault::RadiusOverHalfMainDimension, "Радиус больше половины ширины"},
        FaultCase{"RadiusBeyondHalfTheHeight",
                  inputs(ShapeKind::Rectangular, "60", "40", "3", "20,01", "1000", "1", "2"),
                  PipeFault::RadiusOverHalfHeight, "Радиус больше половины высоты"},
        FaultCase{"WallBeyondHalfTheHeight",
                  inputs(ShapeKind::Rectangular, "60", "40", "20,5", "3", "1000", "1", "2"),
                  PipeFault::WallOverHalfHeight, "Стенка больше половины высоты"},
        FaultCase{"WallBeyondHalfTheDiameter",
                  inputs(ShapeKind::Round, "20", "", "10,5", "", "1000", "1", "4"),
                  PipeFault::WallOverHalfMainDimension, "Стенка больше половины диаметра"},
        FaultCase{"WallBeyondHalfTheSide",
                  inputs(ShapeKind::Square, "40", "", "20,5", "3", "1000", "1", "2"),
                  PipeFault::WallOverHalfMainDimension, "Стенка больше половины стороны"},
        FaultCase{"WallBeyondHalfTheWidthOfAFlatRectangle",
                  inputs(ShapeKind::Rectangular, "30", "40", "15,5", "3", "1000", "1", "2"),
                  PipeFault::WallOverHalfMainDimension, "Стенка больше половины ширины"},
        FaultCase{"InputBeyondTheDoubleRange",
                  inputs(ShapeKind::Round, "1E+400", "", "2", "", "1000", "1", "2"),
                  PipeFault::BeyondNumberRange, "Число вне допустимого диапазона"},
        FaultCase{"LateralAreaBeyondTheDoubleRange",
                  inputs(ShapeKind::Round, "1E+300", "", "1", "", "1E+300", "1", "2"),
                  PipeFault::BeyondNumberRange, "Число вне допустимого диапазона"},
        FaultCase{"EmptyDecimals", inputs(ShapeKind::Round, "20", "", "2", "", "1000", "1", ""),
                  PipeFault::DecimalsNotANumber, "Число знаков после запятой не задано числом"},
        FaultCase{"DecimalsTooLargeToScale",
                  inputs(ShapeKind::GivenArea, "150,5", "", "", "", "6000", "2", "400"),
                  PipeFault::DecimalsOutOfRange,
                  "Число знаков после запятой вне допустимого диапазона"},
        FaultCase{"DecimalsScaleVanishes",
                  inputs(ShapeKind::Round, "20", "", "2", "", "1000", "1", "-400"),
                  PipeFault::DecimalsOutOfRange,
                  "Число знаков после запятой вне допустимого диапазона"},
        FaultCase{"NoAlloy",
                  inputs(ShapeKind::Square, "40", "", "2", "3", "6000", "10", "3", calc::NoDensity),
                  PipeFault::NoDensity, "Не выбран сплав"}),
    [](const auto& info) { return std::string(info.param.name); });

// The steps run in their order, and the first that fails is the one named.
INSTANTIATE_TEST_SUITE_P(
    FirstStepWins, EvaluatePipeFault,
    testing::Values(FaultCase{"RadiusTestComesBeforeTheLength",
                              inputs(ShapeKind::Square, "40", "", "2", "21", "", "1", "2"),
                              PipeFault::RadiusOverHalfMainDimension,
                              "Радиус больше половины стороны"},
                    FaultCase{"LengthComesBeforeTheWallTest",
                              inputs(ShapeKind::Round, "20", "", "11", "", "", "1", "2"),
                              PipeFault::LengthNotANumber, "Длина не задана числом"},
                    FaultCase{"WallTestComesBeforeTheDecimals",
                              inputs(ShapeKind::Round, "20", "", "11", "", "1000", "1", "x"),
                              PipeFault::WallOverHalfMainDimension,
                              "Стенка больше половины диаметра"},
                    FaultCase{"DiameterComesBeforeTheWall",
                              inputs(ShapeKind::Round, "", "", "", "", "1000", "1", "2"),
                              PipeFault::MainDimensionNotANumber, "Диаметр не задан числом"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EvaluatePipe, GivesTheGeometryTheCalculationTook) {
    const calc::PipeEvaluation square =
        calc::EvaluatePipe(inputs(ShapeKind::Square, "40", "", "2", "3", "6000", "10", "3"));
    ASSERT_TRUE(square.valid());
    EXPECT_EQ(square.geometry.width, 40.0);
    EXPECT_EQ(square.geometry.height, 40.0);
    EXPECT_EQ(square.geometry.wall, 2.0);
    EXPECT_EQ(square.geometry.outerRadius, 3.0);
    EXPECT_EQ(square.geometry.innerRadius, 1.0);

    const calc::PipeEvaluation sharp = calc::EvaluatePipe(
        inputs(ShapeKind::Rectangular, "60", "40", "3", "1", "6000", "5", "2", 2.71));
    ASSERT_TRUE(sharp.valid());
    EXPECT_EQ(sharp.geometry.height, 40.0);
    EXPECT_EQ(sharp.geometry.innerRadius, calc::SmallestInnerCornerRadius);

    const calc::PipeEvaluation round =
        calc::EvaluatePipe(inputs(ShapeKind::Round, "20", "", "2", "", "1000", "1", "2"));
    ASSERT_TRUE(round.valid());
    EXPECT_EQ(round.geometry.sectionArea, (calc::Pi * 2.0) * (20.0 - 2.0));
    // The unrounded values, the lateral area read back from its fifteen digits.
    EXPECT_EQ(round.lateralArea, 62831.8530717958);
    EXPECT_EQ(calc::TextFromNumber(round.mass), "0,305362805928928");
}

TEST(EvaluatePipe, GivenAreaHasNoLateralArea) {
    const calc::PipeEvaluation area =
        calc::EvaluatePipe(inputs(ShapeKind::GivenArea, "150,5", "", "x", "", "6000", "2", "1"));
    ASSERT_TRUE(area.valid());
    EXPECT_TRUE(std::isnan(area.lateralArea));
    EXPECT_EQ(area.geometry.sectionArea, 150.5);
    EXPECT_EQ(calc::TextFromNumber(area.roundedMass), "4,9");
}

} // namespace
