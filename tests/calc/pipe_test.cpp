#include "calc/number_text.h"
#include "calc/pipe.h"
#include "calc/pipe_evaluation.h"
#include "pipe_rows.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

namespace {

using calc::ShapeKind;

using calc_test::inputs;

struct Case {
    const char* name;
    calc::PipeInputs in;
    std::optional<std::string> lateralArea;
    std::string mass;

    // Names the row in test listings instead of dumping its bytes.
    friend void PrintTo(const Case& row, std::ostream* os) { *os << row.name; }
};

class ComputePipeGives : public testing::TestWithParam<Case> {};

TEST_P(ComputePipeGives, BothResultTexts) {
    const Case& row = GetParam();
    const calc::PipeResults results = calc::ComputePipe(row.in);
    EXPECT_EQ(results.lateralArea, row.lateralArea);
    EXPECT_EQ(results.mass, row.mass);
}

// The evaluation behind ComputePipe: its unrounded values, rounded as the
// window rounds them, give the same texts, and it is invalid exactly where
// the texts are empty.
TEST_P(ComputePipeGives, TheSameTextsFromTheEvaluation) {
    const Case& row = GetParam();
    const calc::PipeEvaluation evaluation = calc::EvaluatePipe(row.in);
    ASSERT_EQ(evaluation.valid(), !row.mass.empty());
    if (!evaluation.valid())
        return;
    const auto shown = [&](double value) {
        return calc::TextFromNumber(calc::RoundToDecimals(value, row.in.decimals).value());
    };
    EXPECT_EQ(shown(evaluation.mass), row.mass);
    if (row.lateralArea) {
        EXPECT_EQ(shown(evaluation.lateralArea), *row.lateralArea);
    }
}

const std::optional<std::string> Kept = std::nullopt;
const std::string Empty;

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, ComputePipeGives,
    testing::Values(
        Case{"RoundTube", inputs(ShapeKind::Round, "20", "", "2", "", "1000", "1", "2"), "62831,85",
             "0,31"},
        Case{"SolidRodWallIsHalfTheDiameter",
             inputs(ShapeKind::Round, "20", "", "10", "", "1000", "1", "4"), "62831,8531",
             "0,8482"},
        Case{"WallBeyondHalfTheDiameter",
             inputs(ShapeKind::Round, "20", "", "10,5", "", "1000", "1", "4"), Empty, Empty},
        Case{"SquareTube", inputs(ShapeKind::Square, "40", "", "2", "3", "6000", "10", "3"),
             "9290973,355", "48,136"},
        Case{"RectangularInnerRadiusAtItsMinimum",
             inputs(ShapeKind::Rectangular, "60", "40", "3", "1", "6000", "5", "2", 2.71),
             "5948495,56", "45,79"},
        Case{"RectangularInnerRadiusFromTheWall",
             inputs(ShapeKind::Rectangular, "60", "40", "3", "4", "6000", "5", "2", 2.71),
             "5793982,24", "44,81"},
        Case{"GivenAreaKeepsTheLateralArea",
             inputs(ShapeKind::GivenArea, "150,5", "", "", "", "6000", "2", "1"), Kept, "4,9"},
        Case{"ZeroDecimalsRoundTheLateralArea",
             inputs(ShapeKind::Round, "20", "", "2", "", "1000", "1", "0"), "62832", "0"},
        Case{"HugeLateralAreaInExponentForm",
             inputs(ShapeKind::Round, "1000", "", "10", "", "1000000000", "1000", "2"),
             "3,14159265358979E+15", "83974771630,46"},
        Case{"TrailingCommaInTheDiameter",
             inputs(ShapeKind::Round, "20,", "", "2", "", "1000", "1", "2"), "62831,85", "0,31"},
        Case{"NoPipes", inputs(ShapeKind::Round, "20", "", "2", "", "1000", "0", "2"), "0", "0"},
        Case{"ZeroLength", inputs(ShapeKind::Square, "40", "", "2", "3", "0", "10", "3"), "0", "0"},
        Case{"NoDensity", inputs(ShapeKind::Round, "20", "", "2", "", "1000", "1", "2", 0.0),
             "62831,85", "0"},
        Case{"NegativeDecimalsRoundToTens",
             inputs(ShapeKind::Round, "20", "", "2", "", "1000", "1", "-1"), "62830", "0"}),
    [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Limits, ComputePipeGives,
    testing::Values(
        // Every geometric test fails only beyond its limit.
        Case{"SquareRadiusHalfTheSide",
             inputs(ShapeKind::Square, "40", "", "2", "20", "1000", "1", "2"), "125663,71", "0,64"},
        Case{"SquareRadiusBeyondHalfTheSide",
             inputs(ShapeKind::Square, "40", "", "2", "20,01", "1000", "1", "2"), Empty, Empty},
        Case{"RectangleRadiusHalfTheHeight",
             inputs(ShapeKind::Rectangular, "60", "40", "3", "20", "1000", "1", "2"), "165663,71",
             "1,27"},
        Case{"RectangleRadiusBeyondHalfTheHeight",
             inputs(ShapeKind::Rectangular, "60", "40", "3", "20,01", "1000", "1", "2"), Empty,
             Empty},
        Case{"RectangleWallHalfTheHeight",
             inputs(ShapeKind::Rectangular, "60", "40", "20", "3", "1000", "1", "2"), "194849,56",
             "6,46"},
        Case{"RectangleWallBeyondHalfTheHeight",
             inputs(ShapeKind::Rectangular, "60", "40", "20,5", "3", "1000", "1", "2"), Empty,
             Empty},
        Case{"SquareWallBeyondHalfTheSide",
             inputs(ShapeKind::Square, "40", "", "20,5", "3", "1000", "1", "2"), Empty, Empty}),
    [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Texts, ComputePipeGives,
    testing::Values(
        Case{"SquareIgnoresTheHeight",
             inputs(ShapeKind::Square, "40", "abc", "2", "3", "6000", "10", "3"), "9290973,355",
             "48,136"},
        Case{"RoundIgnoresHeightAndRadius",
             inputs(ShapeKind::Round, "20", "x", "2", "", "1000", "1", "2"), "62831,85", "0,31"},
        Case{"GivenAreaIgnoresTheWall",
             inputs(ShapeKind::GivenArea, "150,5", "", "", "", "6000", "2", "1"), Kept, "4,9"},
        Case{"RoundWithoutLength", inputs(ShapeKind::Round, "20", "", "2", "", "", "1", "2"), Empty,
             Empty},
        Case{"SquareWithoutCount", inputs(ShapeKind::Square, "40", "", "2", "3", "6000", "", "3"),
             Empty, Empty},
        Case{"GivenAreaWithoutLength",
             inputs(ShapeKind::GivenArea, "150,5", "", "", "", "", "2", "1"), Empty, Empty},
        Case{"RectangleWithoutHeight",
             inputs(ShapeKind::Rectangular, "60", "", "3", "1", "6000", "5", "2"), Empty, Empty},
        Case{"OnlyACommaAsDiameter", inputs(ShapeKind::Round, ",", "", "2", "", "1000", "1", "2"),
             Empty, Empty},
        Case{"EmptyDecimals", inputs(ShapeKind::Round, "20", "", "2", "", "1000", "1", ""), Empty,
             Empty},
        Case{"LettersAsDecimalsInGivenArea",
             inputs(ShapeKind::GivenArea, "150,5", "", "", "", "6000", "2", "abc"), Empty, Empty},
        Case{"DecimalsTooLargeToScale",
             inputs(ShapeKind::Round, "20", "", "2", "", "1000", "1", "400"), Empty, Empty}),
    [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Overflow, ComputePipeGives,
    testing::Values(
        Case{"LateralAreaBeyondTheDoubleRange",
             inputs(ShapeKind::Round, "1E+300", "", "1", "", "1E+300", "1", "2"), Empty, Empty},
        Case{"SectionAreaBeyondTheDoubleRange",
             inputs(ShapeKind::GivenArea, "1E+300", "", "", "", "1E+300", "1", "2"), Empty, Empty},
        Case{"PerimeterTimesLengthOverflowsBeforeAZeroCount",
             inputs(ShapeKind::Square, "1E+200", "", "1", "0", "1E+200", "0", "2"), Empty, Empty}),
    [](const auto& info) { return info.param.name; });

} // namespace
