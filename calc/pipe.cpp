#include "calc/pipe.h"

#include "calc/number_text.h"

#include <cmath>
#include <limits>

namespace calc {
namespace {

// Fifteen digits of π, not the full-precision value: the results' last
// digits depend on it.
constexpr double Pi = 3.14159265358979;
constexpr double SmallestInnerCornerRadius = 0.3; // mm
constexpr double CubicMillimetresPerCubicCentimetre = 1e6;

// Runs the steps of one recomputation and remembers whether any of them
// failed: a text that is no number, a pipe that cannot exist, or a value
// beyond the double range. A failed step gives NaN, so later steps go on
// harmlessly and the outcome is decided once, at the end.
class Steps {
public:
    bool failed() const { return failed_; }

    double number(const std::string& text) {
        const std::optional<double> value = NumberFromText(text);
        failIf(!value);
        return value.value_or(NotANumber);
    }

    double finite(double value) {
        failIf(!std::isfinite(value));
        return value;
    }

    double rounded(double value, const std::string& decimals) {
        const std::optional<double> result = RoundToDecimals(value, decimals);
        failIf(!result);
        return result.value_or(NotANumber);
    }

    void failIf(bool condition) { failed_ = failed_ || condition; }

private:
    static constexpr double NotANumber = std::numeric_limits<double>::quiet_NaN();
    bool failed_ = false;
};

struct Tube {
    double lateralArea; // all pipes, unrounded
    double sectionArea; // one pipe
    double wall;
};

Tube roundTube(const PipeInputs& in, Steps& steps) {
    const double d = steps.number(in.mainDimension);
    const double t = steps.number(in.wall);
    const double section = steps.finite((Pi * t) * (d - t));
    const double lateral =
        steps.finite(((Pi * d) * steps.number(in.count)) * steps.number(in.length));
    return {lateral, section, t};
}

Tube squareOrRectangularTube(const PipeInputs& in, Steps& steps) {
    const bool rectangular = in.shape == ShapeKind::Rectangular;
    const double a = steps.number(in.mainDimension);
    const double h = rectangular ? steps.number(in.height) : a;
    const double r = steps.number(in.cornerRadius);
    const double t = steps.number(in.wall);

    const double radiusLessWall = steps.finite(r - t);
    const double innerRadius =
        radiusLessWall > SmallestInnerCornerRadius ? radiusLessWall : SmallestInnerCornerRadius;

    steps.failIf(r > a / 2);
    if (rectangular) {
        steps.failIf(r > h / 2);
        steps.failIf(t > h / 2);
    }

    const double perimeter = (((a * 2) + (h * 2)) - (8 * r)) + ((r * Pi) * 2);
    const double lateral =
        steps.finite((perimeter * steps.number(in.length)) * steps.number(in.count));

    const double outer = ((a * h) - (4 * (r * r))) + ((r * r) * Pi);
    const double innerSquare = innerRadius * innerRadius;
    const double inner = (((a - (2 * t)) * (h - (2 * t))) - (innerSquare * 4)) + (innerSquare * Pi);
    return {lateral, steps.finite(outer - inner), t};
}

PipeResults computeTube(const PipeInputs& in, Steps& steps) {
    const Tube tube =
        in.shape == ShapeKind::Round ? roundTube(in, steps) : squareOrRectangularTube(in, steps);
    // The box shows the unrounded area with fifteen digits, and the rounding
    // starts from that text, not from the full double.
    const std::string lateralText = TextFromNumber(tube.lateralArea);

    steps.failIf(tube.wall > steps.number(in.mainDimension) / 2);

    const double lateral = steps.rounded(steps.number(lateralText), in.decimals);
    const double volume = tube.sectionArea * steps.number(in.length);
    const double mass = steps.finite(((volume * steps.number(in.count)) * in.density) /
                                     CubicMillimetresPerCubicCentimetre);
    return {TextFromNumber(lateral), TextFromNumber(steps.rounded(mass, in.decimals))};
}

PipeResults computeGivenArea(const PipeInputs& in, Steps& steps) {
    const double mass = steps.finite(
        (((steps.number(in.length) * steps.number(in.mainDimension)) * steps.number(in.count)) *
         in.density) /
        CubicMillimetresPerCubicCentimetre);
    return {std::nullopt, TextFromNumber(steps.rounded(mass, in.decimals))};
}

} // namespace

PipeResults ComputePipe(const PipeInputs& inputs) {
    Steps steps;
    PipeResults results = inputs.shape == ShapeKind::GivenArea ? computeGivenArea(inputs, steps)
                                                               : computeTube(inputs, steps);
    if (steps.failed())
        return {std::string{}, std::string{}};
    return results;
}

} // namespace calc
