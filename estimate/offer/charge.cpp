/*
 * Charges a line by reading its quantity and price texts as exact decimals: whole digits in a
 * 128-bit integer and a power of ten. The two are multiplied, and the product is rounded to
 * kopecks in integers before it ever becomes a double. ChargedQuantityText picks the quantity text
 * for the position's price basis, and ChargedAmount multiplies it by a price text. PriceText
 * writes a price back in the calculator's own spelling.
 */
#include "estimate/offer/charge.h"

#include "calc/number_text.h"
#include "estimate/list/value_texts.h"

#include <cstdint>

namespace estimate {
namespace {

// Kilograms become tonnes by moving the digits three places, so 1250 kg becomes 1,25 t.
constexpr int TonneShift = 3; // kg to t
// Digits a factor may carry.
constexpr int LargestDigits = 18;
constexpr int KopeckDecimals = 2;

// Two factors of eighteen digits multiply exactly in 128 bits.
__extension__ typedef __int128 Wide;

// A number text as whole digits and a power of ten: "-0,075" is -75 · 10^-3.
struct Decimal {
    Wide digits = 0;
    int exponent = 0;
};

// The text is validated by NumberFromText first, then scanned as a comma decimal with an optional
// sign and an 'E' exponent. Leading zeros are skipped without counting, but in the fraction they
// still lower the exponent. For "-0,075": the first 0 is skipped, each later 0 lowers the exponent
// to -1, 7 brings it to -2 and 5 to -3, giving -75·10^-3.
std::optional<Decimal> DecimalOf(std::string_view text) {
    if (!calc::NumberFromText(text))
        return std::nullopt;
    Decimal decimal;
    bool negative = false;
    int count = 0;
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        negative = text[at++] == '-';
    bool fraction = false;
    for (; at < text.size() && text[at] != 'E'; ++at) {
        if (text[at] == ',') {
            fraction = true;
            continue;
        }
        if (decimal.digits == 0 && text[at] == '0') {
            decimal.exponent -= fraction ? 1 : 0;
            continue;
        }
        // More than eighteen significant digits are refused rather than rounded, because the
        // product of two such numbers must fit in 128 bits.
        if (++count > LargestDigits)
            return std::nullopt;
        decimal.digits = decimal.digits * 10 + (text[at] - '0');
        decimal.exponent -= fraction ? 1 : 0;
    }
    if (at < text.size()) {
        const std::optional<double> power = calc::NumberFromText(text.substr(at + 1));
        // The exponent after E is refused above 72, and below -72 the whole number reads as zero.
        if (!power || *power > LargestDigits * 4)
            return std::nullopt;
        if (*power < -LargestDigits * 4)
            return Decimal{}; // far below a kopeck, whatever it is multiplied by
        decimal.exponent += static_cast<int>(*power);
    }
    if (negative)
        decimal.digits = -decimal.digits;
    return decimal;
}

Wide PowerOfTen(int power) {
    Wide result = 1;
    for (int i = 0; i < power; ++i)
        result *= 10;
    return result;
}

} // namespace

std::string ChargedQuantityText(const Position& position, const PositionValues& values) {
    if (!values.valid() || !position.priceBasis)
        return {};
    switch (*position.priceBasis) {
    case PriceBasis::Kilogram:
        return ShownMassText(position, values);
    case PriceBasis::Tonne:
        return calc::TextTimesPowerOfTen(ShownMassText(position, values), -TonneShift);
    case PriceBasis::Metre:
        return MetresText(values);
    case PriceBasis::Piece:
        return calc::TextFromNumber(values.pipe.count);
    }
    return {};
}

// The exponent is counted in kopecks. For example, 2,5 × 3,33 gives 25·333 = 8325 with exponent -1
// - 2 + 2 = -1. That is 832,5 kopecks, which rounds to 833, so 8,33 roubles.
std::optional<double> ChargedAmount(std::string_view quantity, std::string_view price) {
    const std::optional<Decimal> a = DecimalOf(quantity);
    const std::optional<Decimal> b = DecimalOf(price);
    if (!a || !b)
        return std::nullopt;
    Wide product = a->digits * b->digits;
    const int exponent = a->exponent + b->exponent + KopeckDecimals; // of kopecks
    if (product == 0)
        return 0.0;
    constexpr int LargestKopeckDigits = 16; // LargestAmount has fifteen digits
    if (exponent > LargestKopeckDigits)
        return std::nullopt;
    const Wide magnitude = product < 0 ? -product : product;
    if (exponent >= 0) {
        // The product, once scaled, must stay below 10^17 kopecks, so it cannot overflow.
        // WithinLargestAmount then applies the exact limit.
        if (magnitude >= PowerOfTen(LargestKopeckDigits + 1 - exponent))
            return std::nullopt;
        product *= PowerOfTen(exponent);
    } else if (exponent < -2 * LargestDigits) {
        product = 0; // far below half a kopeck
    } else {
        const Wide divisor = PowerOfTen(-exponent);
        // The magnitude is rounded half up and its sign is put back, so -832,5 kopecks rounds to
        // -833.
        const Wide rounded = (magnitude + divisor / 2) / divisor;
        product = product < 0 ? -rounded : rounded;
    }
    const double kopecks = static_cast<double>(product);
    const double roubles = kopecks / 100.0;
    if (!WithinLargestAmount(roubles))
        return std::nullopt;
    return roubles == 0.0 ? 0.0 : roubles;
}

std::string PriceText(std::string_view text) {
    const std::optional<double> price = calc::NumberFromText(text);
    // The number is read and written back by the calculator, so every spelling it reads of one
    // number gives the same text.
    return price ? calc::TextFromNumber(*price) : std::string();
}

} // namespace estimate
