#include "calc/number_text.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <string>

namespace {

struct TextToNumber {
    const char* name;
    std::string text;
    double value;

    // Names the row in test listings instead of dumping its bytes.
    friend void PrintTo(const TextToNumber& row, std::ostream* os) { *os << row.name; }
};

class NumberFromTextAccepts : public testing::TestWithParam<TextToNumber> {};

TEST_P(NumberFromTextAccepts, GivesTheNearestDouble) {
    const auto& row = GetParam();
    const std::optional<double> value = calc::NumberFromText(row.text);
    ASSERT_TRUE(value.has_value()) << row.text;
    EXPECT_EQ(*value, row.value) << row.text;
}

INSTANTIATE_TEST_SUITE_P(
    Grammar, NumberFromTextAccepts,
    testing::Values(
        TextToNumber{"DecimalComma", "2,7", 2.7}, TextToNumber{"LeadingComma", ",5", 0.5},
        TextToNumber{"TrailingComma", "5,", 5.0}, TextToNumber{"LeadingZeros", "007", 7.0},
        TextToNumber{"Minus", "-3", -3.0}, TextToNumber{"Plus", "+3", 3.0},
        TextToNumber{"ExponentWithSign", "1,5E+16", 1.5e16},
        TextToNumber{"NegativeExponent", "1E-05", 1e-05},
        TextToNumber{"ExponentWithoutSign", "2E3", 2000.0},
        TextToNumber{"TextOfAFifteenDigitValue", "0,333333333333333", 0.333333333333333},
        TextToNumber{"LargestDouble", "1,7976931348623157E+308",
                     std::numeric_limits<double>::max()},
        TextToNumber{"Subnormal", "4,9406564584124654E-324",
                     std::numeric_limits<double>::denorm_min()},
        TextToNumber{"UnderflowBecomesZero", "1E-400", 0.0},
        TextToNumber{"ManyZerosAndHugeExponent", "0,000E+99999999999999999999", 0.0},
        TextToNumber{"TinyFractionWithHugeNegativeExponent", "1E-99999999999999999999", 0.0}),
    [](const auto& info) { return info.param.name; });

class NumberFromTextRejects : public testing::TestWithParam<std::string> {};

TEST_P(NumberFromTextRejects, Fails) {
    EXPECT_FALSE(calc::NumberFromText(GetParam()).has_value()) << '"' << GetParam() << '"';
}

INSTANTIATE_TEST_SUITE_P(Grammar, NumberFromTextRejects,
                         testing::Values("", ",", "-", "+", "5,5,", "2.5", "abc", "1,5e3", "1E",
                                         "1E+", " 5", "5 ", "1 000", "(5)", "5-", "0x10", "inf",
                                         "nan", "E5", "--5", "+-5", "1,5E+1,5", "1,8E+308",
                                         "1E+99999999999999999999", std::string(400, '9')));

TEST(NumberFromText, MinusZeroAndUnderflowKeepTheirSign) {
    EXPECT_TRUE(std::signbit(*calc::NumberFromText("-0")));
    EXPECT_TRUE(std::signbit(*calc::NumberFromText("-1E-400")));
}

struct NumberToText {
    const char* name;
    double value;
    std::string text;

    // Names the row in test listings instead of dumping its bytes.
    friend void PrintTo(const NumberToText& row, std::ostream* os) { *os << row.name; }
};

class TextFromNumberWrites : public testing::TestWithParam<NumberToText> {};

TEST_P(TextFromNumberWrites, FifteenSignificantDigits) {
    EXPECT_EQ(calc::TextFromNumber(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, TextFromNumberWrites,
    testing::Values(
        NumberToText{"Zero", 0.0, "0"}, NumberToText{"MinusZero", -0.0, "0"},
        NumberToText{"Density", 2.7, "2,7"}, NumberToText{"Hundred", 100.0, "100"},
        NumberToText{"Half", 0.5, "0,5"}, NumberToText{"Negative", -1.5, "-1,5"},
        NumberToText{"OneThird", 1.0 / 3.0, "0,333333333333333"},
        NumberToText{"TwoThirdsRoundsUp", 2.0 / 3.0, "0,666666666666667"},
        NumberToText{"SumHidesItsLastBit", 0.1 + 0.2, "0,3"},
        NumberToText{"FifteenDigitInteger", 123456789012345.0, "123456789012345"},
        NumberToText{"RoundsUpToExponentForm", 999999999999999.9, "1E+15"},
        NumberToText{"SixteenDigitInteger", 1234567890123456.0, "1,23456789012346E+15"},
        NumberToText{"SmallestFixed", 0.0001, "0,0001"},
        NumberToText{"SmallFixedWithDigits", 0.000123456, "0,000123456"},
        NumberToText{"LargestExponentForm", 0.00001, "1E-05"},
        NumberToText{"SmallWithDigits", 0.0000123456, "1,23456E-05"},
        NumberToText{"Googol", 1e100, "1E+100"},
        NumberToText{"NegativeExponentForm", -2.5e-300, "-2,5E-300"},
        NumberToText{"LargestDouble", std::numeric_limits<double>::max(), "1,79769313486232E+308"},
        NumberToText{"LateralArea", 62831.8530717958, "62831,8530717958"},
        // Exact ties at the fifteenth digit round away from zero, also where
        // rounding to even would round down.
        NumberToText{"TieRoundsUpFromEven", 1.000030517578125, "1,00003051757813"},
        NumberToText{"TieRoundsUpFromOdd", 1234567890123455.0, "1,23456789012346E+15"},
        NumberToText{"EvenTieInteger", 1234567890123445.0, "1,23456789012345E+15"},
        NumberToText{"NegativeTie", -1.000030517578125, "-1,00003051757813"},
        NumberToText{"TieCarriesIntoExponent", 9999999999999995.0, "1E+16"},
        NumberToText{"JustBelowTieRoundsDown", std::nextafter(1.000030517578125, 0.0),
                     "1,00003051757812"},
        // Just below a power of ten the decimal exponent is the lower one.
        NumberToText{"JustBelowAPowerOfTen", 9.9999999999999804e-09, "9,99999999999998E-09"},
        NumberToText{"SixteenNinesCarry", 99999999999999.95, "100000000000000"}),
    [](const auto& info) { return info.param.name; });

TEST(TextFromNumber, NonFiniteValuesGiveNoText) {
    EXPECT_EQ(calc::TextFromNumber(std::numeric_limits<double>::infinity()), "");
    EXPECT_EQ(calc::TextFromNumber(std::numeric_limits<double>::quiet_NaN()), "");
}

TEST(TextFromNumber, EveryTextReadsBackAsTheNearestDoubleOfItsDecimal) {
    for (const double value : {0.1, 2.0 / 3.0, 1e-5, 1.234e20, 62831.8530717958, 5e-324}) {
        const std::string text = calc::TextFromNumber(value);
        const std::optional<double> back = calc::NumberFromText(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(calc::TextFromNumber(*back), text);
    }
    EXPECT_EQ(calc::TextFromNumber(*calc::NumberFromText("0,1")), "0,1");
}

// The lateral area is rounded from what its text reads back as; the direct
// rounding must agree with that round trip everywhere, ties and subnormal
// values included, and fail only where the text reads back beyond the range.
TEST(RoundToFifteenDigits, AgreesWithTheTextReadBack) {
    const double largest = std::numeric_limits<double>::max();
    for (const double value :
         {62831.853071795804, 1.000030517578125, -1.000030517578125, 9999999999999995.0,
          1234567890123445.0, 7.3713030335399493e-311, 5e-324, 2.0 / 3.0, 1e300, -0.0}) {
        const std::optional<double> direct = calc::RoundToFifteenDigits(value);
        const std::optional<double> readBack = calc::NumberFromText(calc::TextFromNumber(value));
        ASSERT_TRUE(direct.has_value()) << value;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*direct), std::bit_cast<std::uint64_t>(*readBack))
            << value;
    }
    EXPECT_FALSE(calc::RoundToFifteenDigits(largest).has_value());
    EXPECT_FALSE(calc::NumberFromText(calc::TextFromNumber(largest)).has_value());
    EXPECT_FALSE(calc::RoundToFifteenDigits(std::numeric_limits<double>::infinity()));
}

struct Rounding {
    const char* name;
    double value;
    std::string decimals;
    double result;

    // Names the row in test listings instead of dumping its bytes.
    friend void PrintTo(const Rounding& row, std::ostream* os) { *os << row.name; }
};

class RoundToDecimalsGives : public testing::TestWithParam<Rounding> {};

TEST_P(RoundToDecimalsGives, AddsHalfAndTruncates) {
    const auto& row = GetParam();
    const std::optional<double> result = calc::RoundToDecimals(row.value, row.decimals);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, row.result);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, RoundToDecimalsGives,
    testing::Values(Rounding{"TwoDecimals", 12.345, "2", 12.35},
                    Rounding{"ProductRoundsToHalf", 2.675, "2", 2.68},
                    Rounding{"ProductStaysBelowHalf", 1.005, "2", 1.0},
                    Rounding{"EighthRoundsUp", 0.125, "2", 0.13},
                    Rounding{"HalfToWhole", 2.5, "0", 3.0}, Rounding{"Half", 0.5, "0", 1.0},
                    Rounding{"BelowHalf", 0.49, "0", 0.0},
                    Rounding{"DoubleJustBelowHalf", 0.49999999999999994, "0", 1.0},
                    Rounding{"NegativeTowardsZeroAfterAddingHalf", -2.3, "0", -1.0},
                    Rounding{"NegativeTowardsZero", -2.7, "0", -2.0},
                    Rounding{"NegativeDecimalsRoundToTens", 62831.85, "-1", 62830.0},
                    Rounding{"FifteenDecimals", 0.1, "15", 0.1},
                    Rounding{"DecimalsWithExponent", 3.14159, "2E0", 3.14}),
    [](const auto& info) { return info.param.name; });

TEST(RoundToDecimals, NegativeBelowHalfBecomesZero) {
    const std::optional<double> result = calc::RoundToDecimals(-0.7, "0");
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, 0.0);
    EXPECT_EQ(calc::TextFromNumber(*result), "0");
}

TEST(RoundToDecimals, FailsOnBadDecimalsOrOverflow) {
    EXPECT_FALSE(calc::RoundToDecimals(1.0, "").has_value());
    EXPECT_FALSE(calc::RoundToDecimals(1.0, "abc").has_value());
    EXPECT_FALSE(calc::RoundToDecimals(1.0, "400").has_value());  // 10^400 overflows
    EXPECT_FALSE(calc::RoundToDecimals(1.0, "-400").has_value()); // divides by zero
    EXPECT_FALSE(calc::RoundToDecimals(1e300, "15").has_value()); // the product overflows
    EXPECT_FALSE(calc::RoundToDecimals(std::numeric_limits<double>::quiet_NaN(), "2").has_value());
}

} // namespace
