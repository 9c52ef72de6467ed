#include "calc/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace calc {
namespace {

constexpr int SignificantDigits = 15;
constexpr int LowestFixedExponent = -4;
constexpr int HighestFixedExponent = 14;

// The powers of ten that are exact doubles.
constexpr int MaxExactPowerOfTen = 22;
constexpr std::array<double, MaxExactPowerOfTen + 1> ExactPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A number text checked against the grammar.
struct Grammar {
    bool valid = false;
    bool negative = false;
    bool allDigitsZero = true;
    std::size_t signLength = 0;
    std::size_t commaAt = std::string_view::npos;
    // Decimal exponent of the first non-zero digit, saturated far beyond the
    // double range; it tells an overflow from an underflow.
    long long leadingExponent = 0;
    // The value as digits × 10^exponent, where the digits fit a double exactly.
    std::uint64_t digits = 0;
    bool digitsExact = true;
    long long exponent = 0;
};

Grammar check(std::string_view text) {
    Grammar grammar;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        grammar.negative = text[i] == '-';
        grammar.signLength = 1;
        ++i;
    }

    int digitCount = 0;
    int integerDigits = 0;
    int firstNonZero = -1;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            if (c != '0' && firstNonZero < 0)
                firstNonZero = digitCount;
            ++digitCount;
            grammar.digitsExact = grammar.digitsExact && digitCount <= SignificantDigits;
            if (grammar.digitsExact)
                grammar.digits = grammar.digits * 10 + static_cast<std::uint64_t>(c - '0');
            if (grammar.commaAt == std::string_view::npos)
                ++integerDigits;
        } else if (c == ',' && grammar.commaAt == std::string_view::npos) {
            grammar.commaAt = i;
        } else {
            break;
        }
    }
    if (digitCount == 0)
        return grammar;

    long long exponent = 0;
    if (i < text.size() && text[i] == 'E') {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        const std::size_t exponentStart = i;
        constexpr long long Saturation = 1'000'000'000;
        for (; i < text.size() && isDigit(text[i]); ++i)
            exponent = std::min(exponent * 10 + (text[i] - '0'), Saturation);
        if (i == exponentStart)
            return grammar;
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != text.size())
        return grammar;

    grammar.valid = true;
    grammar.exponent = exponent - (digitCount - integerDigits);
    if (firstNonZero >= 0) {
        grammar.allDigitsZero = false;
        grammar.leadingExponent = integerDigits - 1 - firstNonZero + exponent;
    }
    return grammar;
}

// The magnitude of a checked text, read by from_chars, which takes the same
// digits and exponent but knows only the point as decimal separator. Short
// texts, all that the window's boxes usually hold, are rewritten on the stack.
std::from_chars_result readMagnitude(std::string_view text, const Grammar& grammar,
                                     double& magnitude) {
    const std::string_view digits = text.substr(grammar.signLength);
    std::array<char, 64> small;
    std::string large;
    char* const plain = digits.size() <= small.size() ? small.data() : large.assign(digits).data();
    std::copy(digits.begin(), digits.end(), plain);
    if (grammar.commaAt != std::string_view::npos)
        plain[grammar.commaAt - grammar.signLength] = '.';
    const char* const end = plain + digits.size();
    std::from_chars_result result =
        std::from_chars(plain, end, magnitude, std::chars_format::general);
    if (result.ptr != end && result.ec == std::errc{})
        result.ec = std::errc::invalid_argument;
    return result;
}

// The decimal position of the last non-zero digit of a finite, non-zero
// double's exact value (0 for the units, -1 for tenths, ...).
int lastNonZeroDigitPosition(double magnitude) {
    int binaryExponent = 0;
    const double fraction = std::frexp(magnitude, &binaryExponent);
    constexpr int MantissaBits = std::numeric_limits<double>::digits;
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, MantissaBits));
    binaryExponent -= MantissaBits;
    const int trailingZeroBits = std::countr_zero(mantissa);
    mantissa >>= trailingZeroBits;
    binaryExponent += trailingZeroBits;
    // m * 2^-k = m * 5^k * 10^-k, and m * 5^k is never a multiple of ten.
    if (binaryExponent < 0)
        return binaryExponent;
    int fives = 0;
    while (mantissa % 5 == 0) {
        mantissa /= 5;
        ++fives;
    }
    return std::min(fives, binaryExponent);
}

// A positive finite magnitude's significant digits d.ddd... times
// 10^exponent, without trailing zeros.
struct Decimal {
    std::array<char, 20> digits;
    int count;
    int exponent;

    std::string_view significant() const {
        return std::string_view(digits.data(), static_cast<std::size_t>(count));
    }
};

// to_chars's "d.ddde±x", shortest or with the given number of digits.
Decimal fromScientific(const char* begin, const char* end) {
    Decimal result{};
    const char* exponentText = std::find(begin, end, 'e');
    for (const char* c = begin; c != exponentText; ++c) {
        if (*c != '.')
            result.digits[static_cast<std::size_t>(result.count++)] = *c;
    }
    while (result.count > 1 && result.digits[static_cast<std::size_t>(result.count - 1)] == '0')
        --result.count;
    ++exponentText;
    if (*exponentText == '+')
        ++exponentText;
    std::from_chars(exponentText, end, result.exponent);
    return result;
}

template <int Count> Decimal scientificDigits(double magnitude) {
    std::array<char, 32> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                       std::chars_format::scientific, Count - 1);
    return fromScientific(buffer.data(), written.ptr);
}

// The magnitude rounded to fifteen significant digits, ties away from zero,
// from to_chars's digits.
Decimal roundDigitsToSignificantDigits(double magnitude) {
    const Decimal fifteen = scientificDigits<SignificantDigits>(magnitude);
    // to_chars rounds an exact tie to even. A tie is a value whose exact
    // decimal expansion ends at the sixteenth digit, counted from the rounded
    // value's first digit or, when the rounding carried, from the one before.
    const int last = lastNonZeroDigitPosition(magnitude);
    if (last != fifteen.exponent - SignificantDigits &&
        last != fifteen.exponent - SignificantDigits - 1)
        return fifteen;

    Decimal sixteen = scientificDigits<SignificantDigits + 1>(magnitude);
    const bool tie = sixteen.count == SignificantDigits + 1 &&
                     sixteen.digits[SignificantDigits] == '5' &&
                     last == sixteen.exponent - SignificantDigits;
    if (!tie)
        return fifteen;

    Decimal rounded = sixteen;
    int i = SignificantDigits - 1;
    while (i >= 0 && rounded.digits[static_cast<std::size_t>(i)] == '9')
        --i;
    if (i >= 0) {
        ++rounded.digits[static_cast<std::size_t>(i)];
        rounded.count = i + 1;
    } else {
        rounded.digits[0] = '1';
        rounded.count = 1;
        ++rounded.exponent;
    }
    return rounded;
}

// The magnitude rounded to fifteen significant digits, ties away from zero,
// as a fifteen-digit integer divided by an exact power of ten. Exact
// arithmetic finds it without any digit string: the product with the power
// and its rounding error (a fused multiply-add) give the exact scaled value.
// Nothing where no exact power of ten serves (below 1E-8, from 1E+15 on) or
// the exponent's estimate is off; the digit strings serve there.
struct ScaledDigits {
    double digits; // a whole number from 10^14 to 10^15 - 1
    int scale;     // the value is digits / 10^scale
};

std::optional<ScaledDigits> scaledFifteenDigits(double magnitude) {
    const int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
    const int scale = SignificantDigits - 1 - exponent;
    if (scale < 0 || scale > MaxExactPowerOfTen)
        return std::nullopt;
    const double power = ExactPowersOfTen[static_cast<std::size_t>(scale)];
    const double product = magnitude * power;
    constexpr double LargestFifteenDigits = 1e15 - 1;
    if (!(product < 2 * LargestFifteenDigits))
        return std::nullopt;
    const double error = std::fma(magnitude, power, -product);
    // Below 10^14 the estimate of the exponent was one too large, and fewer
    // than fifteen digits would be kept.
    constexpr double SmallestFifteenDigits = 1e14;
    if (product < SmallestFifteenDigits || (product == SmallestFifteenDigits && error < 0))
        return std::nullopt;
    double digits = std::nearbyint(product); // a tie goes to the even neighbour
    const double rest = product - digits;    // exact
    // The exact value is digits + rest + error. rest is a multiple of the
    // product's last place and error less than half of it, so only a rest of
    // one half leaves the rounding to the error's sign; a tie goes up.
    if (rest == 0.5 && error >= 0)
        digits += 1;
    else if (rest == -0.5 && error < 0)
        digits -= 1;
    if (digits > LargestFifteenDigits)
        return std::nullopt; // rounded up to sixteen digits
    return ScaledDigits{digits, scale};
}

Decimal decimalOf(const ScaledDigits& scaled) {
    Decimal result{};
    auto digits = static_cast<std::uint64_t>(scaled.digits);
    for (int i = SignificantDigits - 1; i >= 0; --i) {
        result.digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + digits % 10);
        digits /= 10;
    }
    result.count = SignificantDigits;
    while (result.count > 1 && result.digits[static_cast<std::size_t>(result.count - 1)] == '0')
        --result.count;
    result.exponent = SignificantDigits - 1 - scaled.scale;
    return result;
}

Decimal roundToSignificantDigits(double magnitude) {
    if (const std::optional<ScaledDigits> scaled = scaledFifteenDigits(magnitude))
        return decimalOf(*scaled);
    return roundDigitsToSignificantDigits(magnitude);
}

void appendExponent(std::string& text, int exponent) {
    text += exponent < 0 ? "E-" : "E+";
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10)
        text += '0';
    std::array<char, 8> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude);
    text.append(buffer.data(), written.ptr);
}

double powerOfTen(double exponent) {
    if (exponent >= 0 && exponent < ExactPowersOfTen.size() && exponent == std::trunc(exponent))
        return ExactPowersOfTen[static_cast<std::size_t>(exponent)];
    return std::pow(10.0, exponent);
}

} // namespace

NumberReading ReadNumberText(std::string_view text) {
    const Grammar grammar = check(text);
    if (!grammar.valid)
        return {0.0, NumberTextFault::NotANumber};
    const double signedZero = grammar.negative ? -0.0 : 0.0;
    if (grammar.allDigitsZero)
        return {signedZero, NumberTextFault::None};

    // Few digits and a small exponent: both are exact doubles, and one
    // multiplication or division rounds their exact result to the nearest.
    if (grammar.digitsExact && grammar.exponent >= -MaxExactPowerOfTen &&
        grammar.exponent <= MaxExactPowerOfTen) {
        const auto digits = static_cast<double>(grammar.digits);
        const double scale = ExactPowersOfTen[static_cast<std::size_t>(
            grammar.exponent < 0 ? -grammar.exponent : grammar.exponent)];
        const double magnitude = grammar.exponent < 0 ? digits / scale : digits * scale;
        return {grammar.negative ? -magnitude : magnitude, NumberTextFault::None};
    }

    double magnitude = 0.0;
    const std::errc error = readMagnitude(text, grammar, magnitude).ec;
    if (error == std::errc::result_out_of_range) {
        if (grammar.leadingExponent >= 0)
            return {0.0, NumberTextFault::BeyondRange};
        return {signedZero, NumberTextFault::None}; // too small for any double: zero is nearest
    }
    if (error != std::errc{})
        return {0.0, NumberTextFault::NotANumber};
    return {grammar.negative ? -magnitude : magnitude, NumberTextFault::None};
}

std::optional<double> NumberFromText(std::string_view text) {
    const NumberReading reading = ReadNumberText(text);
    if (reading.fault != NumberTextFault::None)
        return std::nullopt;
    return reading.value;
}

std::string TextFromNumber(double value) {
    if (!std::isfinite(value))
        return {};
    if (value == 0.0)
        return "0";

    const Decimal rounded = roundToSignificantDigits(std::fabs(value));
    const std::string_view significant = rounded.significant();
    const int exponent = rounded.exponent;

    std::string text = value < 0 ? "-" : "";
    if (exponent < LowestFixedExponent || exponent > HighestFixedExponent) {
        text += significant[0];
        if (significant.size() > 1) {
            text += ',';
            text += significant.substr(1);
        }
        appendExponent(text, exponent);
    } else if (exponent < 0) {
        text += "0,";
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += significant;
    } else {
        const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
        text += significant.substr(0, integerDigits);
        if (significant.size() > integerDigits) {
            text += ',';
            text += significant.substr(integerDigits);
        } else {
            text.append(integerDigits - significant.size(), '0');
        }
    }
    return text;
}

std::optional<double> RoundToFifteenDigits(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    if (value == 0.0)
        return 0.0; // "0" reads back without its sign
    // Both numbers are exact doubles, so the quotient is the double nearest
    // to the decimal, as reading its text gives.
    if (const std::optional<ScaledDigits> scaled = scaledFifteenDigits(std::fabs(value))) {
        const double magnitude =
            scaled->digits / ExactPowersOfTen[static_cast<std::size_t>(scaled->scale)];
        return value < 0 ? -magnitude : magnitude;
    }
    const Decimal rounded = roundDigitsToSignificantDigits(std::fabs(value));
    // d.ddde-x, read back as NumberFromText reads the text.
    std::array<char, 32> plain{};
    char* out = plain.data();
    *out++ = rounded.digits[0];
    *out++ = '.';
    out = std::copy(rounded.digits.begin() + 1, rounded.digits.begin() + rounded.count, out);
    *out++ = 'e';
    out = std::to_chars(out, plain.data() + plain.size(), rounded.exponent).ptr;
    double magnitude = 0.0;
    const std::errc error = std::from_chars(plain.data(), out, magnitude).ec;
    if (error == std::errc::result_out_of_range && rounded.exponent >= 0)
        return std::nullopt;
    if (error != std::errc{})
        magnitude = 0.0;
    return value < 0 ? -magnitude : magnitude;
}

std::optional<double> DecimalScale(double decimals) {
    const double scale = powerOfTen(decimals);
    if (scale == 0.0 || !std::isfinite(scale))
        return std::nullopt;
    return scale;
}

std::optional<double> RoundToScale(double value, double scale) {
    const double scaled = value * scale;
    const double shifted = scaled + 0.5;
    if (!std::isfinite(shifted))
        return std::nullopt;
    const double result = std::trunc(shifted) / scale;
    if (!std::isfinite(result))
        return std::nullopt;
    return result;
}

std::optional<double> RoundToDecimals(double value, std::string_view decimalsText) {
    const std::optional<double> decimals = NumberFromText(decimalsText);
    if (!decimals)
        return std::nullopt;
    const std::optional<double> scale = DecimalScale(*decimals);
    if (!scale)
        return std::nullopt;
    return RoundToScale(value, *scale);
}

} // namespace calc
