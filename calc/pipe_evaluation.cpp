#include "calc/pipe_evaluation.h"

#include "calc/number_text.h"

#include <array>
#include <cmath>
#include <optional>
#include <string_view>

namespace calc {
namespace {

constexpr double CubicMillimetresPerCubicCentimetre = 1e6;

constexpr std::array<PipeFault, PipeInputCount> NotANumberFaults = {
    PipeFault::MainDimensionNotANumber, PipeFault::HeightNotANumber, PipeFault::WallNotANumber,
    PipeFault::CornerRadiusNotANumber,  PipeFault::LengthNotANumber, PipeFault::CountNotANumber,
};

// A dimension below zero would give a negative section or lateral area, and
// a negative mass. A negative length or count is the list's own check, with
// its own words (estimate::Position).
constexpr std::array<PipeFault, PipeInputCount> NegativeFaults = {
    PipeFault::NegativeMainDimension, PipeFault::NegativeHeight, PipeFault::NegativeWall,
    PipeFault::NegativeCornerRadius,  PipeFault::None,           PipeFault::None,
};

// The scale that a decimals text gives, or NaN and the fault why it gives
// none.
struct DecimalsScale {
    double scale = PipeEvaluation::NotComputed;
    PipeFault fault = PipeFault::None;
};

DecimalsScale ReadDecimalsScale(std::string_view text) {
    const NumberReading decimals = ReadNumberText(text);
    if (decimals.fault == NumberTextFault::NotANumber)
        return {.fault = PipeFault::DecimalsNotANumber};
    if (decimals.fault == NumberTextFault::BeyondRange)
        return {.fault = PipeFault::DecimalsOutOfRange};
    if (const std::optional<double> scale = DecimalScale(decimals.value))
        return {.scale = *scale};
    return {.fault = PipeFault::DecimalsOutOfRange};
}

// Nearly every row asks for a number of decimals of one digit: the scales
// of those ten texts are read once.
DecimalsScale DecimalsScaleOf(std::string_view text) {
    static const std::array<DecimalsScale, 10> oneDigit = [] {
        std::array<DecimalsScale, 10> scales;
        for (char digit = '0'; digit <= '9'; ++digit)
            scales[static_cast<std::size_t>(digit - '0')] =
                ReadDecimalsScale(std::string_view(&digit, 1));
        return scales;
    }();
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '9')
        return oneDigit[static_cast<std::size_t>(text[0] - '0')];
    return ReadDecimalsScale(text);
}

// Runs the steps of one evaluation and keeps the first fault: a text that is
// no number, a pipe that cannot exist, or a value beyond the double range. A
// failed step gives NaN, so later steps go on harmlessly and the outcome is
// decided once, at the end.
class Steps {
public:
    explicit Steps(const PipeInputs& inputs) : inputs_(inputs) {}

    PipeFault fault() const { return fault_; }

    void failIf(bool condition, PipeFault fault) {
        if (condition && fault_ == PipeFault::None)
            fault_ = fault;
    }

    double input(PipeInput which) {
        const NumberReading reading = ReadNumberText(InputText(inputs_, which));
        failIf(reading.fault == NumberTextFault::NotANumber,
               NotANumberFaults[static_cast<std::size_t>(which)]);
        failIf(reading.fault == NumberTextFault::BeyondRange, PipeFault::BeyondNumberRange);
        const PipeFault negative = NegativeFaults[static_cast<std::size_t>(which)];
        failIf(negative != PipeFault::None && reading.value < 0.0, negative);
        return reading.fault == NumberTextFault::None ? reading.value : NotANumber;
    }

    double finite(double value) {
        failIf(!std::isfinite(value), PipeFault::BeyondNumberRange);
        return value;
    }

    // What the lateral area's box shows unrounded, read back.
    double fifteenDigits(double value) {
        return orFail(RoundToFifteenDigits(value), PipeFault::BeyondNumberRange);
    }

    // Rounded to the decimals, which are read at the first rounding.
    double rounded(double value) {
        if (!scale_)
            scale_ = decimalScale();
        if (std::isnan(*scale_))
            return NotANumber;
        return orFail(RoundToScale(value, *scale_), PipeFault::BeyondNumberRange);
    }

    double mass(double volume, double count) {
        failIf(std::isnan(inputs_.density), PipeFault::NoDensity);
        return finite(((volume * count) * inputs_.density) / CubicMillimetresPerCubicCentimetre);
    }

private:
    static constexpr double NotANumber = PipeEvaluation::NotComputed;

    double orFail(std::optional<double> value, PipeFault fault) {
        failIf(!value, fault);
        return value.value_or(NotANumber);
    }

    double decimalScale() {
        const DecimalsScale decimals = DecimalsScaleOf(inputs_.decimals);
        failIf(decimals.fault != PipeFault::None, decimals.fault);
        return decimals.scale;
    }

    const PipeInputs& inputs_;
    PipeFault fault_ = PipeFault::None;
    std::optional<double> scale_;
};

struct Tube {
    PipeGeometry geometry;
    double lateralArea; // all pipes, unrounded
    double length;
    double count;
};

Tube roundTube(Steps& steps) {
    Tube tube{};
    const double d = steps.input(PipeInput::MainDimension);
    const double t = steps.input(PipeInput::Wall);
    tube.geometry = {.width = d, .height = d, .wall = t};
    tube.geometry.sectionArea = steps.finite((Pi * t) * (d - t));
    tube.count = steps.input(PipeInput::Count);
    tube.length = steps.input(PipeInput::Length);
    tube.lateralArea = steps.finite(((Pi * d) * tube.count) * tube.length);
    return tube;
}

Tube squareOrRectangularTube(Steps& steps, bool rectangular) {
    Tube tube{};
    const double a = steps.input(PipeInput::MainDimension);
    const double h = rectangular ? steps.input(PipeInput::Height) : a;
    const double r = steps.input(PipeInput::CornerRadius);
    const double t = steps.input(PipeInput::Wall);

    const double radiusLessWall = steps.finite(r - t);
    const double innerRadius =
        radiusLessWall > SmallestInnerCornerRadius ? radiusLessWall : SmallestInnerCornerRadius;
    tube.geometry = {
        .width = a, .height = h, .wall = t, .outerRadius = r, .innerRadius = innerRadius};

    steps.failIf(r > a / 2, PipeFault::RadiusOverHalfMainDimension);
    if (rectangular) {
        steps.failIf(r > h / 2, PipeFault::RadiusOverHalfHeight);
        steps.failIf(t > h / 2, PipeFault::WallOverHalfHeight);
    }

    const double perimeter = (((a * 2) + (h * 2)) - (8 * r)) + ((r * Pi) * 2);
    tube.length = steps.input(PipeInput::Length);
    tube.count = steps.input(PipeInput::Count);
    tube.lateralArea = steps.finite((perimeter * tube.length) * tube.count);

    const double outer = ((a * h) - (4 * (r * r))) + ((r * r) * Pi);
    const double innerSquare = innerRadius * innerRadius;
    const double inner = (((a - (2 * t)) * (h - (2 * t))) - (innerSquare * 4)) + (innerSquare * Pi);
    tube.geometry.sectionArea = steps.finite(outer - inner);
    return tube;
}

PipeEvaluation evaluateTube(ShapeKind shape, Steps& steps) {
    const Tube tube = shape == ShapeKind::Round
                          ? roundTube(steps)
                          : squareOrRectangularTube(steps, shape == ShapeKind::Rectangular);
    steps.failIf(tube.geometry.wall > tube.geometry.width / 2,
                 PipeFault::WallOverHalfMainDimension);

    PipeEvaluation evaluation;
    evaluation.geometry = tube.geometry;
    // The window shows the unrounded area with fifteen digits, and the
    // rounding starts from that text, not from the full double.
    evaluation.lateralArea = steps.fifteenDigits(tube.lateralArea);
    evaluation.roundedLateralArea = steps.rounded(evaluation.lateralArea);
    const double volume = tube.geometry.sectionArea * tube.length;
    evaluation.mass = steps.mass(volume, tube.count);
    evaluation.roundedMass = steps.rounded(evaluation.mass);
    evaluation.length = tube.length;
    evaluation.count = tube.count;
    return evaluation;
}

PipeEvaluation evaluateGivenArea(Steps& steps) {
    const double length = steps.input(PipeInput::Length);
    const double area = steps.input(PipeInput::MainDimension);
    const double count = steps.input(PipeInput::Count);

    PipeEvaluation evaluation;
    evaluation.geometry = {.width = area, .sectionArea = area};
    evaluation.mass = steps.mass(length * area, count);
    evaluation.roundedMass = steps.rounded(evaluation.mass);
    evaluation.length = length;
    evaluation.count = count;
    return evaluation;
}

} // namespace

PipeEvaluation EvaluatePipe(const PipeInputs& inputs) {
    Steps steps(inputs);
    PipeEvaluation evaluation = inputs.shape == ShapeKind::GivenArea
                                    ? evaluateGivenArea(steps)
                                    : evaluateTube(inputs.shape, steps);
    if (steps.fault() != PipeFault::None)
        return {.fault = steps.fault()};
    return evaluation;
}

} // namespace calc
