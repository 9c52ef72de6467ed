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

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A number text taken apart by the grammar, and rewritten for from_chars,
// which knows only the point as decimal separator.
struct ParsedNumber {
    bool negative = false;
    bool allDigitsZero = true;
    // Decimal exponent of the first non-zero digit, saturated far beyond the
    // double range; it tells an overflow from an underflow.
    long long leadingExponent = 0;
    std::string plain; // unsigned, with '.' and 'e'
};

std::optional<ParsedNumber> parse(std::string_view text) {
    ParsedNumber parsed;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        parsed.negative = text[i] == '-';
        ++i;
    }

    int digitCount = 0;
    int integerDigits = 0;
    int firstNonZero = -1;
    bool seenComma = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            if (c != '0' && firstNonZero < 0)
                firstNonZero = digitCount;
            ++digitCount;
            if (!seenComma)
                ++integerDigits;
            parsed.plain += c;
        } else if (c == ',' && !seenComma) {
            seenComma = true;
            parsed.plain += '.';
        } else {
            break;
        }
    }
    if (digitCount == 0)
        return std::nullopt;

    long long exponent = 0;
    if (i < text.size() && text[i] == 'E') {
        parsed.plain += 'e';
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            parsed.plain += text[i];
            ++i;
        }
        const std::size_t exponentStart = i;
        constexpr long long Saturation = 1'000'000'000;
        for (; i < text.size() && isDigit(text[i]); ++i) {
            exponent = std::min(exponent * 10 + (text[i] - '0'), Saturation);
            parsed.plain += text[i];
        }
        if (i == exponentStart)
            return std::nullopt;
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != text.size())
        return std::nullopt;

    if (firstNonZero >= 0) {
        parsed.allDigitsZero = false;
        parsed.leadingExponent = integerDigits - 1 - firstNonZero + exponent;
    }
    return parsed;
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

// A positive finite magnitude as decimal digits d.ddd... times 10^exponent.
template <int Count> struct Digits {
    std::array<char, Count> digits;
    int exponent;
};

template <int Count> Digits<Count> scientificDigits(double magnitude) {
    std::array<char, 32> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                       std::chars_format::scientific, Count - 1);
    Digits<Count> result{};
    result.digits[0] = buffer[0];
    std::copy_n(buffer.data() + 2, Count - 1, result.digits.begin() + 1);
    const char* exponentText = buffer.data() + Count + 2; // past "d.ddd" and 'e'
    if (*exponentText == '+')
        ++exponentText;
    std::from_chars(exponentText, written.ptr, result.exponent);
    return result;
}

// The magnitude rounded to fifteen significant digits, ties away from zero.
Digits<SignificantDigits> roundToSignificantDigits(double magnitude) {
    // to_chars rounds an exact tie to even; a tie shows as a sixteenth digit
    // 5 that is the last non-zero digit of the exact value.
    const auto sixteen = scientificDigits<SignificantDigits + 1>(magnitude);
    const bool tie = sixteen.digits[SignificantDigits] == '5' &&
                     lastNonZeroDigitPosition(magnitude) == sixteen.exponent - SignificantDigits;
    if (!tie)
        return scientificDigits<SignificantDigits>(magnitude);

    Digits<SignificantDigits> rounded{};
    std::copy_n(sixteen.digits.begin(), SignificantDigits, rounded.digits.begin());
    rounded.exponent = sixteen.exponent;
    int i = SignificantDigits - 1;
    while (i >= 0 && rounded.digits[i] == '9')
        rounded.digits[i--] = '0';
    if (i >= 0) {
        ++rounded.digits[i];
    } else {
        rounded.digits[0] = '1';
        ++rounded.exponent;
    }
    return rounded;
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

// Exact powers of ten, for the usual whole numbers of decimals.
constexpr std::array<double, 23> ExactPowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                     1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

double powerOfTen(double exponent) {
    if (exponent >= 0 && exponent < ExactPowersOfTen.size() && exponent == std::trunc(exponent))
        return ExactPowersOfTen[static_cast<std::size_t>(exponent)];
    return std::pow(10.0, exponent);
}

} // namespace

std::optional<double> NumberFromText(std::string_view text) {
    const std::optional<ParsedNumber> parsed = parse(text);
    if (!parsed)
        return std::nullopt;
    const double signedZero = parsed->negative ? -0.0 : 0.0;
    if (parsed->allDigitsZero)
        return signedZero;

    double magnitude = 0.0;
    const char* const end = parsed->plain.data() + parsed->plain.size();
    const auto [ptr, error] =
        std::from_chars(parsed->plain.data(), end, magnitude, std::chars_format::general);
    if (ptr != end)
        return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        if (parsed->leadingExponent >= 0)
            return std::nullopt; // beyond the largest double
        return signedZero;       // too small for any double: the nearest is zero
    }
    if (error != std::errc{})
        return std::nullopt;
    return parsed->negative ? -magnitude : magnitude;
}

std::string TextFromNumber(double value) {
    if (!std::isfinite(value))
        return {};
    if (value == 0.0)
        return "0";

    const auto rounded = roundToSignificantDigits(std::fabs(value));
    const std::string_view digits(rounded.digits.data(), rounded.digits.size());
    const std::string_view significant = digits.substr(0, digits.find_last_not_of('0') + 1);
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

std::optional<double> RoundToDecimals(double value, std::string_view decimalsText) {
    const std::optional<double> decimals = NumberFromText(decimalsText);
    if (!decimals)
        return std::nullopt;
    const double scale = powerOfTen(*decimals);
    const double scaled = value * scale;
    const double shifted = scaled + 0.5;
    const double truncated = std::trunc(shifted);
    if (scale == 0.0 || !std::isfinite(scale) || !std::isfinite(shifted))
        return std::nullopt;
    const double result = truncated / scale;
    if (!std::isfinite(result))
        return std::nullopt;
    return result;
}

} // namespace calc
