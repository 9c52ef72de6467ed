/*
 * Tests calc::EvaluatePipe, which turns the window's text inputs into either a fault or the
 * geometry, areas and mass it computed. Fault rows come from pipe_faults.tsv. Each row's inputs
 * must give an invalid evaluation whose fault, named through FaultNames, matches the row, and
 * whose Russian reason from PipeFaultText for that shape matches too. The other tests check valid
 * evaluations directly: the geometry taken from the typed sizes, the unrounded lateral area and
 * mass, and the given-area shape, which has no lateral area.
 */
#include "calc/number_text.h"
#include "calc/pipe_evaluation.h"
#include "calc/pipe_fault_text.h"
#include "pipe_rows.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <string_view>

namespace {

using calc::PipeFault;
using calc::ShapeKind;

using calc_test::inputs;
using calc_test::ReadTable;
using calc_test::RowName;
using calc_test::TableRow;

// The faults as the tables name them, in the order of calc::PipeFault.
constexpr std::array<std::string_view, 19> FaultNames = {
    "None",
    "MainDimensionNotANumber",
    "HeightNotANumber",
    "WallNotANumber",
    "CornerRadiusNotANumber",
    "LengthNotANumber",
    "CountNotANumber",
    "RadiusOverHalfMainDimension",
    "RadiusOverHalfHeight",
    "WallOverHalfHeight",
    "WallOverHalfMainDimension",
    "BeyondNumberRange",
    "DecimalsNotANumber",
    "DecimalsOutOfRange",
    "NoDensity",
    "NegativeMainDimension",
    "NegativeHeight",
    "NegativeWall",
    "NegativeCornerRadius",
};

// Maps a fault to its table name by its enum value; at() throws std::out_of_range for a value past
// the 19 names instead of reading beyond the array.
std::string_view FaultName(PipeFault fault) {
    return FaultNames.at(static_cast<std::size_t>(fault));
}

class EvaluatePipeFault : public testing::TestWithParam<TableRow> {};

TEST_P(EvaluatePipeFault, NamesTheFirstFailingStepInRussian) {
    const TableRow& row = GetParam();
    const calc::PipeInputs in = inputs(row);
    const calc::PipeEvaluation evaluation = calc::EvaluatePipe(in);
    EXPECT_FALSE(evaluation.valid());
    EXPECT_EQ(FaultName(evaluation.fault), row["fault"]);
    EXPECT_EQ(calc::PipeFaultText(evaluation.fault, in.shape), row["reason"]);
}

INSTANTIATE_TEST_SUITE_P(Table, EvaluatePipeFault, testing::ValuesIn(ReadTable("pipe_faults.tsv")),
                         RowName());

TEST(EvaluatePipe, GivesTheGeometryTheCalculationTook) {
    const calc::PipeEvaluation square =
        calc::EvaluatePipe(inputs(ShapeKind::Square, "40", "", "2", "3", "6000", "10", "3"));
    ASSERT_TRUE(square.valid());
    EXPECT_EQ(square.geometry.width, 40.0);
    EXPECT_EQ(square.geometry.height, 40.0);
    EXPECT_EQ(square.geometry.wall, 2.0);
    EXPECT_EQ(square.geometry.outerRadius, 3.0);
    // Here the inner radius is the outer radius less the wall, 3 − 2 = 1.
    EXPECT_EQ(square.geometry.innerRadius, 1.0);

    const calc::PipeEvaluation sharp = calc::EvaluatePipe(
        inputs(ShapeKind::Rectangular, "60", "40", "3", "1", "6000", "5", "2", 2.71));
    ASSERT_TRUE(sharp.valid());
    EXPECT_EQ(sharp.geometry.height, 40.0);
    // An outer radius of 1 under a wall of 3 would leave a negative inner radius, and the
    // evaluation gives SmallestInnerCornerRadius instead.
    EXPECT_EQ(sharp.geometry.innerRadius, calc::SmallestInnerCornerRadius);

    const calc::PipeEvaluation round =
        calc::EvaluatePipe(inputs(ShapeKind::Round, "20", "", "2", "", "1000", "1", "2"));
    ASSERT_TRUE(round.valid());
    // The round section area is π·wall·(diameter − wall), π·2·18 here, and it is compared exactly
    // in that order of operations.
    EXPECT_EQ(round.geometry.sectionArea, (calc::Pi * 2.0) * (20.0 - 2.0));
    // The unrounded values, the lateral area read back from its fifteen digits.
    EXPECT_EQ(round.lateralArea, 62831.8530717958);
    EXPECT_EQ(calc::TextFromNumber(round.mass), "0,305362805928928");
}

TEST(EvaluatePipe, GivenAreaHasNoLateralArea) {
    const calc::PipeEvaluation area =
        calc::EvaluatePipe(inputs(ShapeKind::GivenArea, "150,5", "", "x", "", "6000", "2", "1"));
    ASSERT_TRUE(area.valid());
    // NaN marks the absent lateral area, so isnan is checked, because NaN never compares equal to
    // anything.
    EXPECT_TRUE(std::isnan(area.lateralArea));
    EXPECT_EQ(area.geometry.sectionArea, 150.5);
    EXPECT_EQ(calc::TextFromNumber(area.roundedMass), "4,9");
}

} // namespace
