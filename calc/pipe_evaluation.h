#pragma once

// One evaluation of a pipe: everything the calculation finds, not only the two
// texts the window shows. A list sums the unrounded values, a drawing takes
// the geometry, and every caller can tell why inputs describe no pipe.

#include "calc/pipe.h"

#include <cstdint>
#include <limits>

namespace calc {

// Fifteen digits of π, not the full-precision value: the results' last
// digits depend on it.
inline constexpr double Pi = 3.14159265358979;

// The inner corner radius is the outer one less the wall, never less than
// this, also when the outer corner is sharp (mm).
inline constexpr double SmallestInnerCornerRadius = 0.3;

// Why inputs describe no pipe, recorded at the first step that fails.
enum class PipeFault : std::uint8_t {
    None,
    MainDimensionNotANumber,
    HeightNotANumber,
    WallNotANumber,
    CornerRadiusNotANumber,
    LengthNotANumber,
    CountNotANumber,
    RadiusOverHalfMainDimension, // R > A/2
    RadiusOverHalfHeight,        // R > H/2
    WallOverHalfHeight,          // t > H/2
    WallOverHalfMainDimension,   // t > D/2 or t > A/2
    BeyondNumberRange,           // a value or a result beyond the double range
    DecimalsNotANumber,
    DecimalsOutOfRange, // the power of ten of the rounding overflows or vanishes
    NoDensity,          // the density is not a number: no alloy is chosen
    NegativeMainDimension,
    NegativeHeight,
    NegativeWall,
    NegativeCornerRadius,
};
inline constexpr PipeFault LastPipeFault = PipeFault::NegativeCornerRadius;

// The cross-section as the calculation took it, in mm.
struct PipeGeometry {
    double width = 0.0;       // D, or A; the area F for the given-area shape
    double height = 0.0;      // H; A for a square tube, D for a round one
    double wall = 0.0;        // t; 0 for the given-area shape
    double outerRadius = 0.0; // R; square and rectangular tubes only
    double innerRadius = 0.0; // r = max(R - t, 0,3); square and rectangular only
    double sectionArea = 0.0; // S of one pipe, or F, in mm²
};

struct PipeEvaluation {
    static constexpr double NotComputed = std::numeric_limits<double>::quiet_NaN();

    PipeFault fault = PipeFault::None;
    // Without a fault: the values below. The lateral area of all pipes is the
    // value the window rounds: the unrounded area read back from its
    // fifteen-digit text, so that sums agree with what the window shows. The
    // given-area shape has no lateral area.
    double lateralArea = NotComputed;        // mm²
    double mass = NotComputed;               // kg, all pipes, unrounded
    double roundedLateralArea = NotComputed; // to the decimals
    double roundedMass = NotComputed;        // to the decimals
    double length = NotComputed;             // mm, of one pipe, as read
    double count = NotComputed;              // the pipes, as read
    PipeGeometry geometry{};

    bool valid() const { return fault == PipeFault::None; }
};

// Density NaN stands for "no alloy chosen".
inline constexpr double NoDensity = std::numeric_limits<double>::quiet_NaN();

PipeEvaluation EvaluatePipe(const PipeInputs& inputs);

// The two result texts of an evaluation, as ComputePipe gives them: for a
// caller that also wants the evaluation, without computing twice.
PipeResults ResultTexts(ShapeKind shape, const PipeEvaluation& evaluation);

} // namespace calc
