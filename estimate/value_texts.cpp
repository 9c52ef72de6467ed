/*
 * Formats money, rounded sums and lateral areas in m² through calc's number texts.
 */
#include "estimate/value_texts.h"

#include "calc/number_text.h"

#include <cmath>

namespace estimate {
namespace {

constexpr double SquareMillimetresPerSquareMetre = 1e6;
constexpr double KopecksDecimals = 2.0;

} // namespace

std::string RoundedText(double value, double decimals) {
    const std::optional<double> scale = calc::DecimalScale(decimals);
    // When no scale exists for the decimals, or rounding gives nothing, the value is shown
    // unrounded.
    const std::optional<double> rounded = scale ? calc::RoundToScale(value, *scale) : std::nullopt;
    return calc::TextFromNumber(rounded.value_or(value));
}

std::string MoneyText(double roubles) {
    return RoundedText(roubles, KopecksDecimals);
}

std::string SquareMetresText(const PositionValues& values) {
    if (!values.valid() || std::isnan(values.pipe.roundedLateralArea))
        return {};
    // The already rounded mm² value is divided by 10⁶, so its digits shift six places: 1234,5 mm²
    // gives 0,0012345 m².
    return calc::TextFromNumber(values.pipe.roundedLateralArea / SquareMillimetresPerSquareMetre);
}

} // namespace estimate
