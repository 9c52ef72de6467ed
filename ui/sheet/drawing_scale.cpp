#include "ui/sheet/drawing_scale.h"

#include "calc/number_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace ui::sheet {
namespace {

// The steps of the standard series within each power of ten.
constexpr std::array<double, 5> Steps = {1.0, 2.0, 2.5, 4.0, 5.0};

// How many mm on paper one mm of the object may take along one side.
double Room(double real, double room) {
    return std::isfinite(real) && real > 0 ? room / real : std::numeric_limits<double>::infinity();
}

// The largest step of the series not above the ratio, for a ratio of 1 or more.
double LargestStepNotAbove(double ratio) {
    const double decade = std::pow(10.0, std::floor(std::log10(ratio)));
    double best = decade;
    for (const double step : Steps) {
        if (step * decade <= ratio)
            best = step * decade;
    }
    return best;
}

// The smallest step of the series not below the ratio, for a ratio above 1.
double SmallestStepNotBelow(double ratio) {
    const double decade = std::pow(10.0, std::floor(std::log10(ratio)));
    for (const double step : Steps) {
        if (step * decade >= ratio)
            return step * decade;
    }
    return 10.0 * decade;
}

} // namespace

DrawingScale FittingScale(double realWidth, double realHeight, double roomWidth,
                          double roomHeight) {
    const double ratio = std::min(Room(realWidth, roomWidth), Room(realHeight, roomHeight));
    if (!std::isfinite(ratio) || ratio <= 0)
        return {};
    if (ratio >= 1)
        return {.paper = LargestStepNotAbove(ratio)};
    const double reduction = 1.0 / ratio;
    if (!std::isfinite(reduction))
        return {};
    return {.real = SmallestStepNotBelow(reduction)};
}

std::string ScaleNote(DrawingScale scale) {
    return "М " + calc::TextFromNumber(scale.paper) + ":" + calc::TextFromNumber(scale.real);
}

} // namespace ui::sheet
