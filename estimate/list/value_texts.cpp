#include "estimate/list/value_texts.h"

#include "calc/number_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace estimate {
namespace {

constexpr int SquareMetresShift = 6; // 1 m² is 10^6 mm²
constexpr int MetreShift = 3;        // 1 m is 10^3 mm
// Whole numbers below it have at most the fifteen digits of a number text.
constexpr double LargestWholeDigits = 1e15;
constexpr double KopecksDecimals = 2.0;
constexpr double SignificantDigitsShown = 2.0;
constexpr std::size_t GroupDigits = 3;
constexpr std::size_t SmallestGroupedWhole = 4; // digits

// The decimal position of a finite, non-zero magnitude's first digit (0 for
// the units, -1 for tenths, ...). Most masses of a metre lie above a
// thousandth: compared with the powers of ten, they need no logarithm. A
// magnitude within a rounding of a power may land on either side of it, and
// is shown alike either way: rounded to either number of decimals it gives
// that power.
double FirstDigitPosition(double magnitude) {
    constexpr std::array<double, 5> Powers = {1e1, 1e0, 1e-1, 1e-2, 1e-3};
    if (magnitude < Powers.front()) {
        for (std::size_t i = 1; i < Powers.size(); ++i) {
            if (magnitude >= Powers[i])
                return 1.0 - static_cast<double>(i);
        }
    }
    return std::floor(std::log10(magnitude));
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::string RoundedText(double value, double decimals) {
    return calc::TextFromRounded(value, decimals);
}

std::string ShownText(double value, double decimals) {
    if (std::isnan(value))
        return {};
    return RoundedText(value, ShownDecimals(value, decimals));
}

std::string ShownMassText(const Position& position, const PositionValues& values) {
    if (!values.valid())
        return {};
    const double decimals = calc::NumberFromText(position.decimals).value_or(0.0);
    const double shown = ShownDecimals(values.pipe.mass, decimals);
    return shown == decimals ? values.massText : RoundedText(values.pipe.mass, shown);
}

std::string MetresText(const PositionValues& values) {
    if (!values.valid())
        return {};
    // Nearly always whole millimetres, a whole number of times: their
    // product's digits, moved, are the number's text, and cost no rounding.
    const double millimetres = values.pipe.count * values.pipe.length;
    if (std::trunc(values.pipe.count) == values.pipe.count &&
        std::trunc(values.pipe.length) == values.pipe.length && millimetres < LargestWholeDigits) {
        std::string text =
            calc::TextOfDecimalFraction(static_cast<std::int64_t>(millimetres), MetreShift);
        if (!text.empty())
            return text;
    }
    return calc::TextFromNumber(values.metres);
}

std::string MoneyText(double roubles) {
    std::string text = calc::TextFromNumber(KopecksOf(roubles));
    if (text.empty() || text.find('E') != std::string::npos)
        return text; // no number, or one too large for kopecks
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos)
        return text + ",00";
    text.append(static_cast<std::size_t>(KopecksDecimals) - (text.size() - comma - 1), '0');
    return text;
}

std::string AmountLimitText() {
    return Grouped(MoneyText(LargestAmount));
}

std::string ShownAmount(double roubles) {
    if (!WithinLargestAmount(roubles))
        return "Сумма больше " + AmountLimitText();
    return Grouped(MoneyText(roubles));
}

std::string SquareMetresText(const PositionValues& values) {
    if (!values.valid() || std::isnan(values.pipe.roundedLateralArea))
        return {};
    // The window's digits of the area in mm², six places on: no rounding
    // of a division can change them.
    return calc::TextTimesPowerOfTen(values.lateralAreaText, -SquareMetresShift);
}

double ShownDecimals(double value, double decimals) {
    // From 10 on the whole part alone has two digits: no logarithm needed.
    constexpr double TwoWholeDigits = 10.0;
    if (value == 0.0 || !std::isfinite(value) ||
        (decimals >= 0.0 && std::fabs(value) >= TwoWholeDigits))
        return decimals;
    return std::max(decimals, SignificantDigitsShown - 1.0 - FirstDigitPosition(std::fabs(value)));
}

std::string Grouped(std::string_view number) {
    if (number.find('E') != std::string_view::npos)
        return std::string(number);
    const std::size_t first = number.find_first_of("0123456789");
    if (first == std::string_view::npos)
        return std::string(number);
    std::size_t end = first;
    while (end < number.size() && IsDigit(number[end]))
        ++end;
    const std::size_t digits = end - first;
    if (digits < SmallestGroupedWhole)
        return std::string(number);
    std::string grouped(number.substr(0, first));
    for (std::size_t i = 0; i < digits; ++i) {
        if (i > 0 && (digits - i) % GroupDigits == 0)
            grouped += GroupSeparator;
        grouped += number[first + i];
    }
    grouped += number.substr(end);
    return grouped;
}

std::string Ungrouped(std::string_view number) {
    std::string plain;
    plain.reserve(number.size());
    while (!number.empty()) {
        if (number.starts_with(GroupSeparator)) {
            number.remove_prefix(GroupSeparator.size());
            continue;
        }
        plain += number.front();
        number.remove_prefix(1);
    }
    return plain;
}

} // namespace estimate
