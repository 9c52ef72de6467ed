#include "calc/pipe.h"

#include "calc/number_text.h"

#include <cmath>

namespace calc {
namespace {

// Fifteen digits of π, not the full-precision value: the results' last
// digits depend on it.
constexpr double Pi = 3.14159265358979;
constexpr double SmallestInnerCornerRadius = 0.3; // mm
constexpr double CubicMillimetresPerCubicCentimetre = 1e6;

// Thrown by any step that cannot go on: a text that is no number, a pipe that
// cannot exist, or a value beyond the double range.
struct Failure {};

double number(const std::string& text) {
    const std::optional<double> value = NumberFromText(text);
    if (!value)
        throw Failure{};
    return *value;
}

double finite(double value) {
    if (!std::isfinite(value))
        throw Failure{};
    return value;
}

double rounded(double value, const std::string& decimals) {
    const std::optional<double> result = RoundToDecimals(value, decimals);
    if (!result)
        throw Failure{};
    return *result;
}

void failIf(bool condition) {
    if (condition)
        throw Failure{};
}

struct Tube {
    double lateralArea; // all pipes, unrounded
    double sectionArea; // one pipe
    double wall;
};

Tube roundTube(const PipeInputs& in) {
    const double d = number(in.mainDimension);
    const double t = number(in.wall);
    const double section = finite((Pi * t) * (d - t));
    const double lateral = finite(((Pi * d) * number(in.count)) * number(in.length));
    return {lateral, section, t};
}

Tube squareOrRectangularTube(const PipeInputs& in) {
    const bool rectangular = in.shape == ShapeKind::Rectangular;
    const double a = number(in.mainDimension);
    const double h = rectangular ? number(in.height) : a;
    const double r = number(in.cornerRadius);
    const double t = number(in.wall);

    const double radiusLessWall = finite(r - t);
    const double innerRadius =
        radiusLessWall > SmallestInnerCornerRadius ? radiusLessWall : SmallestInnerCornerRadius;

    failIf(r > a / 2);
    if (rectangular) {
        failIf(r > h / 2);
        failIf(t > h / 2);
    }

    const double perimeter = (((a * 2) + (h * 2)) - (8 * r)) + ((r * Pi) * 2);
    const double lateral = finite((perimeter * number(in.length)) * number(in.count));

    const double outer = ((a * h) - (4 * (r * r))) + ((r * r) * Pi);
    const double innerSquare = innerRadius * innerRadius;
    const double inner = (((a - (2 * t)) * (h - (2 * t))) - (innerSquare * 4)) + (innerSquare * Pi);
    return {lateral, finite(outer - inner), t};
}

PipeResults computeTube(const PipeInputs& in) {
    const Tube tube = in.shape == ShapeKind::Round ? roundTube(in) : squareOrRectangularTube(in);
    // The box shows the unrounded area with fifteen digits, and the rounding
    // starts from that text, not from the full double.
    const std::string lateralText = TextFromNumber(tube.lateralArea);

    failIf(tube.wall > number(in.mainDimension) / 2);

    const double lateral = rounded(number(lateralText), in.decimals);
    const double volume = tube.sectionArea * number(in.length);
    const double mass =
        finite(((volume * number(in.count)) * in.density) / CubicMillimetresPerCubicCentimetre);
    return {TextFromNumber(lateral), TextFromNumber(rounded(mass, in.decimals))};
}

PipeResults computeGivenArea(const PipeInputs& in) {
    const double mass =
        finite((((number(in.length) * number(in.mainDimension)) * number(in.count)) * in.density) /
               CubicMillimetresPerCubicCentimetre);
    return {std::nullopt, TextFromNumber(rounded(mass, in.decimals))};
}

} // namespace

PipeResults ComputePipe(const PipeInputs& inputs) {
    try {
        return inputs.shape == ShapeKind::GivenArea ? computeGivenArea(inputs)
                                                    : computeTube(inputs);
    } catch (const Failure&) {
        return {std::string{}, std::string{}};
    }
}

} // namespace calc
