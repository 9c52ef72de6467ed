#include "calc/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

// The standard library's conversions of doubles are missing where the
// calculator is built for the browser; these two libraries give the same
// correctly rounded results everywhere, so every build shows the same texts.
#include <fast_float/fast_float.h>
#include <fmt/compile.h>
#include <fmt/format.h>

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
    // Zeros before the first other digit are no significant digits: the
    // fifteen digits of "0,000123456789012345" are exact.
    int significantCount = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            grammar.allDigitsZero = grammar.allDigitsZero && c == '0';
            ++digitCount;
            if (!grammar.allDigitsZero)
                ++significantCount;
            grammar.digitsExact = grammar.digitsExact && significantCount <= SignificantDigits;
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
    return grammar;
}

// The magnitude of a checked text, read by fast_float, which takes the same
// digits and exponent with the comma as decimal separator. A magnitude beyond
// the double range reads as infinity, one too small for any double as zero.
double readMagnitude(std::string_view text, const Grammar& grammar) {
    const std::string_view digits = text.substr(grammar.signLength);
    double magnitude = 0.0;
    fast_float::from_chars_advanced(
        digits.data(), digits.data() + digits.size(), magnitude,
        fast_float::parse_options(fast_float::chars_format::general, ','));
    return magnitude;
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

// "d.ddde±x" with the given number of digits.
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
    const char* written =
        fmt::format_to(buffer.data(), FMT_COMPILE("{:.{}e}"), magnitude, Count - 1);
    return fromScientific(buffer.data(), written);
}

// The magnitude rounded to fifteen significant digits, ties away from zero,
// from the formatter's digits.
Decimal roundDigitsToSignificantDigits(double magnitude) {
    const Decimal fifteen = scientificDigits<SignificantDigits>(magnitude);
    // The formatter rounds an exact tie to even. A tie is a value whose exact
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

// std::bit_cast, which the browser build's C++ library lacks.
std::uint64_t bitsOf(double value) {
    std::uint64_t bits = 0;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The decimal exponent of a normal magnitude, or one less: its binary
// exponent, read off the bits, times log10(2).

int DecimalExponentEstimate(double magnitude) {
    constexpr int MantissaBits = std::numeric_limits<double>::digits - 1;
    constexpr int ExponentBias = std::numeric_limits<double>::max_exponent - 1;
    constexpr std::uint64_t ExponentMask = 0x7FF;
    const auto binaryExponent =
        static_cast<int>((bitsOf(magnitude) >> MantissaBits) & ExponentMask) - ExponentBias;
    constexpr double Log10Of2 = 0.30102999566398120;
    return static_cast<int>(std::floor(binaryExponent * Log10Of2));
}

std::optional<ScaledDigits> scaledFifteenDigits(double magnitude) {
    constexpr double LargestFifteenDigits = 1e15 - 1;
    const auto exact = [](int scale) { return scale >= 0 && scale <= MaxExactPowerOfTen; };
    const auto power = [](int scale) { return ExactPowersOfTen[static_cast<std::size_t>(scale)]; };
    int scale = SignificantDigits - 1 - DecimalExponentEstimate(magnitude);
    // An estimate one short gives sixteen digits.
    if (exact(scale) && magnitude * power(scale) > LargestFifteenDigits + 1)
        --scale;
    if (!exact(scale))
        return std::nullopt;
    const double product = magnitude * power(scale);
    if (!(product < 2 * LargestFifteenDigits))
        return std::nullopt;
    const double error = std::fma(magnitude, power(scale), -product);
    // Below 10^14 fewer than fifteen digits would be kept.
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

// A value that is the double nearest to whole / 10^decimals.
struct DecimalFraction {
    std::uint64_t whole; // one to fifteen digits
    int decimals;
};

// Most values the program shows were rounded to a few decimals: the value is
// the double nearest to n / 10^d for a whole n of at most fifteen digits. The
// fifteen-digit rounding of such a value is n / 10^d itself (the value lies
// within half an ulp of it, far inside half a unit of the fifteenth digit),
// so its digits are n's, found without rounding digits at all. Nothing where
// the value is of no such kind.
std::optional<DecimalFraction> shortDecimal(double magnitude) {
    constexpr double LargestWhole = 1e15; // fifteen digits
    for (int decimals = 0; decimals < SignificantDigits; ++decimals) {
        const double scale = ExactPowersOfTen[static_cast<std::size_t>(decimals)];
        const double scaled = magnitude * scale;
        if (!(scaled < LargestWhole))
            return std::nullopt;
        // Half up, by the cast's truncation: cheaper than a call of nearbyint.
        // Signed, as fifteen digits are, the casts are one instruction each.
        const auto whole = static_cast<std::int64_t>(scaled + 0.5);
        // Where the value is n / 10^d, the product lies within two roundings
        // of n, relatively under 2^-51: a product farther from every whole
        // number is no such value, known without the division.
        constexpr double FarFromWhole = 0x1p-50;
        if (std::fabs(scaled - static_cast<double>(whole)) > scaled * FarFromWhole ||
            static_cast<double>(whole) / scale != magnitude)
            continue;
        return DecimalFraction{static_cast<std::uint64_t>(whole), decimals};
    }
    return std::nullopt;
}

void roundToSignificantDigits(double magnitude, Decimal& result) {
    if (const std::optional<ScaledDigits> scaled = scaledFifteenDigits(magnitude))
        result = decimalOf(*scaled);
    else
        result = roundDigitsToSignificantDigits(magnitude);
}

// Builds a number text in place: the longest, "-0,0000" and fifteen digits or
// "-d,dddddddddddddd" and "E-308", fits with room to spare.
class TextBuilder {
public:
    TextBuilder() = default;
    TextBuilder(const TextBuilder&) = delete; // end_ points into its own buffer
    TextBuilder& operator=(const TextBuilder&) = delete;

    void put(char c) { *end_++ = c; }
    void put(std::string_view text) { end_ = std::copy(text.begin(), text.end(), end_); }
    void repeat(char c, std::size_t count) { end_ = std::fill_n(end_, count, c); }
    void putExponent(int exponent) {
        put(exponent < 0 ? "E-" : "E+");
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10)
            put('0');
        end_ = std::to_chars(end_, buffer_.data() + buffer_.size(), magnitude).ptr;
    }
    std::string text() const {
        return std::string(buffer_.data(), static_cast<std::size_t>(end_ - buffer_.data()));
    }

private:
    std::array<char, 32> buffer_;
    char* end_ = buffer_.data();
};

double powerOfTen(double exponent) {
    // The cast truncates, and is no call as std::trunc may be.
    if (exponent >= 0 && exponent < ExactPowersOfTen.size() &&
        exponent == static_cast<double>(static_cast<std::size_t>(exponent)))
        return ExactPowersOfTen[static_cast<std::size_t>(exponent)];
    return std::pow(10.0, exponent);
}

} // namespace

NumberReading ReadNumberText(std::string_view text) {
    // Most texts of a list are numbers of a few digits with a comma or none:
    // read in one pass, the digits and the power of ten are exact doubles,
    // and one division rounds their quotient, as for any text of few digits.
    if (text.size() <= SignificantDigits) {
        std::uint64_t digits = 0;
        std::size_t decimals = 0;
        bool comma = false;
        std::size_t i = 0;
        for (; i < text.size(); ++i) {
            if (isDigit(text[i])) {
                digits = digits * 10 + static_cast<std::uint64_t>(text[i] - '0');
                decimals += comma ? 1 : 0;
            } else if (text[i] == ',' && !comma) {
                comma = true;
            } else {
                break;
            }
        }
        if (i == text.size() && text.size() > (comma ? 1U : 0U)) {
            const auto value = static_cast<double>(digits);
            return {decimals == 0 ? value : value / ExactPowersOfTen[decimals],
                    NumberTextFault::None};
        }
    }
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

    const double magnitude = readMagnitude(text, grammar);
    if (std::isinf(magnitude))
        return {0.0, NumberTextFault::BeyondRange};
    return {grammar.negative ? -magnitude : magnitude, NumberTextFault::None};
}

std::optional<double> NumberFromText(std::string_view text) {
    const NumberReading reading = ReadNumberText(text);
    if (reading.fault != NumberTextFault::None)
        return std::nullopt;
    return reading.value;
}

void MakeDecimalComma(std::string& text) {
    std::replace(text.begin(), text.end(), '.', ',');
}

std::string TypedNumberText(std::string_view text, Thousands thousands) {
    // UTF-8 of the blanks a spreadsheet groups thousands with.
    constexpr std::array<std::string_view, 4> GroupingBlanks = {" ", "\u00A0", "\u2009", "\u202F"};
    std::string number;
    number.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto blank =
            std::find_if(GroupingBlanks.begin(), GroupingBlanks.end(), [&](std::string_view space) {
                return text.substr(at).starts_with(space);
            });
        if (thousands == Thousands::Dropped && blank != GroupingBlanks.end()) {
            at += blank->size();
        } else {
            number += text[at];
            ++at;
        }
    }
    MakeDecimalComma(number);
    return number;
}

std::optional<double> TypedNumber(std::string_view text, Thousands thousands) {
    return NumberFromText(TypedNumberText(text, thousands));
}

std::string NotANumberText(std::string_view what, std::string_view text) {
    std::string why(what);
    if (!why.empty())
        why += ' ';
    return why + "«" + std::string(text) + "» — не число";
}

namespace {

// A number's text from its sign, its significant digits (no zero at their
// end) and the decimal exponent of the first of them.
std::string FormattedText(bool negative, std::string_view significant, int exponent) {
    TextBuilder text;
    if (negative)
        text.put('-');
    if (exponent < LowestFixedExponent || exponent > HighestFixedExponent) {
        text.put(significant[0]);
        if (significant.size() > 1) {
            text.put(',');
            text.put(significant.substr(1));
        }
        text.putExponent(exponent);
    } else if (exponent < 0) {
        text.put("0,");
        text.repeat('0', static_cast<std::size_t>(-exponent - 1));
        text.put(significant);
    } else {
        const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
        text.put(significant.substr(0, integerDigits));
        if (significant.size() > integerDigits) {
            text.put(',');
            text.put(significant.substr(integerDigits));
        } else {
            text.repeat('0', integerDigits - significant.size());
        }
    }
    return text.text();
}

// FormattedText of a decimal fraction: its digits written from the last,
// with the comma among them, and no zero after the comma's last digit. Only
// a fraction whose first digit stands more than four places after the comma
// takes exponent notation, written the general way.
std::string FractionText(bool negative, DecimalFraction fraction) {
    constexpr std::uint64_t Ten = 10;
    while (fraction.decimals > 0 && fraction.whole % Ten == 0) {
        fraction.whole /= Ten;
        --fraction.decimals;
    }
    // The first digit stands more than four places after the comma where the
    // whole number is below 10^(decimals - 4).
    const int beyondFourth = fraction.decimals + LowestFixedExponent;
    if (beyondFourth >= 0 && static_cast<double>(fraction.whole) <
                                 ExactPowersOfTen[static_cast<std::size_t>(beyondFourth)]) {
        std::array<char, 20> digits{};
        const char* const end =
            std::to_chars(digits.data(), digits.data() + digits.size(), fraction.whole).ptr;
        const auto length = static_cast<int>(end - digits.data());
        return FormattedText(negative,
                             std::string_view(digits.data(), static_cast<std::size_t>(length)),
                             length - 1 - fraction.decimals);
    }
    // "-", fifteen digits, a comma and "0,000" fit. The decimals are written
    // one by one, from the last, zeros before the first digit too, and the
    // whole part two digits at a time: half the divisions of one at a time.
    static constexpr std::array<char, 200> Pairs = [] {
        std::array<char, 200> pairs{};
        for (std::size_t n = 0; n < 100; ++n) {
            pairs[2 * n] = static_cast<char>('0' + n / 10);
            pairs[2 * n + 1] = static_cast<char>('0' + n % 10);
        }
        return pairs;
    }();
    constexpr std::uint64_t Hundred = 100;
    std::array<char, 24> buffer{};
    char* const end = buffer.data() + buffer.size();
    char* begin = end;
    for (int i = 0; i < fraction.decimals; ++i) {
        *--begin = static_cast<char>('0' + fraction.whole % Ten);
        fraction.whole /= Ten;
    }
    if (fraction.decimals > 0)
        *--begin = ',';
    for (; fraction.whole >= Hundred; fraction.whole /= Hundred) {
        begin -= 2;
        std::memcpy(begin, &Pairs[2 * (fraction.whole % Hundred)], 2);
    }
    if (fraction.whole >= Ten) {
        begin -= 2;
        std::memcpy(begin, &Pairs[2 * fraction.whole], 2);
    } else {
        *--begin = static_cast<char>('0' + fraction.whole);
    }
    if (negative)
        *--begin = '-';
    return std::string(begin, end);
}

} // namespace

std::string TextFromNumber(double value) {
    if (!std::isfinite(value))
        return {};
    if (value == 0.0)
        return "0";
    const double magnitude = std::fabs(value);
    if (const std::optional<DecimalFraction> fraction = shortDecimal(magnitude))
        return FractionText(value < 0, *fraction);
    Decimal rounded;
    roundToSignificantDigits(magnitude, rounded);
    return FormattedText(value < 0, rounded.significant(), rounded.exponent);
}

std::string TextOfDecimalFraction(std::int64_t whole, int decimals) {
    // The double nearest to such a quotient lies far within half a unit of
    // its fifteenth digit, so those digits are the whole number's.
    constexpr std::int64_t LargestWhole = 999'999'999'999'999;
    if (decimals < 0 || decimals > MaxExactPowerOfTen || whole > LargestWhole ||
        whole < -LargestWhole)
        return {};
    if (whole == 0)
        return "0";
    const auto magnitude = static_cast<std::uint64_t>(whole < 0 ? -whole : whole);
    return FractionText(whole < 0, {magnitude, decimals});
}

namespace {

// The common case of TextTimesPowerOfTen: a text of fixed notation, which
// stays one, has its comma moved; nothing for any other.
std::optional<std::string> MovedComma(std::string_view text, int power) {
    const std::size_t comma = text.find(',');
    const std::string_view whole = text.substr(0, comma);
    const std::string_view part = comma == std::string_view::npos ? "" : text.substr(comma + 1);
    const auto digits = [](std::string_view run) {
        return std::all_of(run.begin(), run.end(), [](char c) { return isDigit(c); });
    };
    const auto shift = static_cast<std::size_t>(-power);
    // The first digit leads, and the result keeps at most four zeros after
    // its comma: TextFromNumber writes it without an exponent too.
    if (power >= 0 || whole.empty() || whole.front() == '0' || whole.size() + 3 < shift ||
        !digits(whole) || !digits(part))
        return std::nullopt;
    std::array<char, 64> buffer{};
    if (text.size() + shift + 2 > buffer.size())
        return std::nullopt;
    char* to = buffer.data();
    const auto moved = static_cast<std::ptrdiff_t>(std::min(shift, whole.size()));
    to = whole.size() > shift ? std::copy(whole.begin(), whole.end() - moved, to)
                              : (*to = '0', to + 1);
    char* const commaAt = to;
    *to++ = ',';
    to = std::fill_n(to, shift - static_cast<std::size_t>(moved), '0');
    to = std::copy(whole.end() - moved, whole.end(), to);
    to = std::copy(part.begin(), part.end(), to);
    while (to[-1] == '0' && to - 1 > commaAt)
        --to;
    if (to - 1 == commaAt)
        --to;
    return std::string(buffer.data(), to);
}

} // namespace

std::string TextTimesPowerOfTen(std::string_view text, int power) {
    if (std::optional<std::string> moved = MovedComma(text, power))
        return std::move(*moved);
    const Grammar grammar = check(text);
    if (!grammar.valid || !grammar.digitsExact || grammar.allDigitsZero)
        return grammar.valid && grammar.allDigitsZero ? "0" : std::string();
    std::array<char, 24> digits{};
    const char* const end =
        std::to_chars(digits.data(), digits.data() + digits.size(), grammar.digits).ptr;
    std::string_view significant(digits.data(), static_cast<std::size_t>(end - digits.data()));
    const auto exponent = static_cast<long long>(significant.size()) - 1 + grammar.exponent + power;
    while (significant.size() > 1 && significant.back() == '0')
        significant.remove_suffix(1);
    return FormattedText(grammar.negative, significant, static_cast<int>(exponent));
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
    // d,ddde-x, read back as NumberFromText reads the text.
    std::array<char, 32> plain{};
    char* out = plain.data();
    *out++ = rounded.digits[0];
    *out++ = ',';
    out = std::copy(rounded.digits.begin() + 1, rounded.digits.begin() + rounded.count, out);
    *out++ = 'E';
    out = std::to_chars(out, plain.data() + plain.size(), rounded.exponent).ptr;
    const NumberReading reading = ReadNumberText(
        std::string_view(plain.data(), static_cast<std::size_t>(out - plain.data())));
    if (reading.fault != NumberTextFault::None)
        return std::nullopt;
    return value < 0 ? -reading.value : reading.value;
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

std::string TextFromRounded(double value, double decimals) {
    const int places =
        decimals >= 0 && decimals <= MaxExactPowerOfTen ? static_cast<int>(decimals) : -1;
    if (places >= 0 && decimals == places) {
        // RoundToScale's sum; below 10^15 the cast truncates it as its trunc
        // does, to the whole number that the rounded value is a fraction of.
        const double shifted = value * ExactPowersOfTen[static_cast<std::size_t>(places)] + 0.5;
        constexpr double FifteenDigitsEnd = 1e15;
        // Written where it is returned: a short text moved is a copy.
        if (std::fabs(shifted) < FifteenDigitsEnd)
            return TextOfDecimalFraction(static_cast<std::int64_t>(shifted), places);
    }
    const std::optional<double> scale = DecimalScale(decimals);
    const std::optional<double> rounded = scale ? RoundToScale(value, *scale) : std::nullopt;
    return TextFromNumber(rounded.value_or(value));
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
