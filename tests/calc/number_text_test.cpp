#include "calc/count_text.h"
#include "calc/number_text.h"
#include "table_file.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using calc_test::ReadTable;
using calc_test::RowName;
using calc_test::TableNumber;
using calc_test::TableRow;

std::uint64_t Bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

class NumberFromTextReads : public testing::TestWithParam<TableRow> {};

// Bit for bit, so that a zero keeps its sign.
TEST_P(NumberFromTextReads, TheNearestDoubleOrRefuses) {
    const TableRow& row = GetParam();
    const std::optional<double> value = calc::NumberFromText(row["text"]);
    if (row["value"] == "refused") {
        EXPECT_FALSE(value.has_value()) << '"' << row["text"] << '"';
        return;
    }
    ASSERT_TRUE(value.has_value()) << row["text"];
    EXPECT_EQ(Bits(*value), Bits(TableNumber(row["value"]))) << row["text"];
}

INSTANTIATE_TEST_SUITE_P(Table, NumberFromTextReads,
                         testing::ValuesIn(ReadTable("number_from_text.tsv")), RowName());

// Short texts of digits and a comma are read in a pass of their own; with a
// sign in front they take the general way, which must give the same double.
TEST(NumberFromText, ReadsShortTextsAsTheGeneralWayDoes) {
    std::uint64_t state = 2024;
    for (int i = 0; i < 50000; ++i) {
        state = state * 6364136223846793005 + 1442695040888963407;
        const std::size_t length = 1 + (state >> 60);
        std::string text;
        for (std::size_t at = 0; at < length; ++at)
            text += static_cast<char>('0' + (state >> (4 * at + 3)) % 10);
        if (i % 4 != 0)
            text.insert((state >> 13) % (length + 1), 1, ',');
        const std::optional<double> plain = calc::NumberFromText(text);
        const std::optional<double> withSign = calc::NumberFromText("+" + text);
        ASSERT_TRUE(plain.has_value()) << text;
        ASSERT_TRUE(withSign.has_value()) << text;
        EXPECT_EQ(Bits(*plain), Bits(*withSign)) << text;
    }
}

class TextFromNumberWrites : public testing::TestWithParam<TableRow> {};

TEST_P(TextFromNumberWrites, FifteenSignificantDigits) {
    EXPECT_EQ(calc::TextFromNumber(TableNumber(GetParam()["value"])), GetParam()["text"]);
}

INSTANTIATE_TEST_SUITE_P(Table, TextFromNumberWrites,
                         testing::ValuesIn(ReadTable("text_from_number.tsv")), RowName());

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

class RoundToDecimalsGives : public testing::TestWithParam<TableRow> {};

TEST_P(RoundToDecimalsGives, AddsHalfAndTruncatesOrFails) {
    const TableRow& row = GetParam();
    const std::optional<double> result =
        calc::RoundToDecimals(TableNumber(row["value"]), row["decimals"]);
    if (row["result"] == "fails") {
        EXPECT_FALSE(result.has_value());
        return;
    }
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, TableNumber(row["result"]));
}

INSTANTIATE_TEST_SUITE_P(Table, RoundToDecimalsGives,
                         testing::ValuesIn(ReadTable("round_to_decimals.tsv")), RowName());

// The digits of the whole number, placed by TextFromNumber's rules: fixed
// notation up to four zeros after the comma, exponent notation beyond.
TEST(TextOfDecimalFraction, WritesTheWholeNumbersDigitsOrRefuses) {
    const struct {
        std::int64_t whole;
        int decimals;
        const char* text;
    } cases[] = {
        {12345, 3, "12,345"},
        {5, 3, "0,005"},
        {1, 4, "0,0001"},
        {1, 5, "1E-05"},
        {1200, 4, "0,12"},
        {1200, 0, "1200"},
        {1000, 3, "1"},
        {-250, 2, "-2,5"},
        {-7, 6, "-7E-06"},
        {0, 5, "0"},
        {999'999'999'999'999, 0, "999999999999999"},
        {999'999'999'999'999, 15, "0,999999999999999"},
        {123'456'789'012'345, 22, "1,23456789012345E-08"},
        {1'000'000'000'000'000, 0, ""},
        {-1'000'000'000'000'000, 3, ""},
        {5, -1, ""},
        {5, 23, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(calc::TextOfDecimalFraction(c.whole, c.decimals), c.text)
            << c.whole << " / 10^" << c.decimals;
}

// Against the comma moved in the count's text, a way of its own, and the
// nearest double read back, over whole numbers of every length and every
// number of decimals.
TEST(TextOfDecimalFraction, AgreesWithTheMovedCommaAndReadsBackAsTheQuotient) {
    std::uint64_t state = 12345;
    for (int i = 0; i < 20000; ++i) {
        state = state * 6364136223846793005 + 1442695040888963407;
        const int digits = 1 + static_cast<int>((state >> 33) % 15);
        auto whole = static_cast<std::int64_t>((state >> 11) % 1'000'000'000'000'000);
        for (int d = digits; d < 15; ++d)
            whole /= 10;
        // Whole numbers with zeros at their end, as rounded values often are.
        if (i % 3 == 0)
            whole -= whole % 100;
        const int decimals = static_cast<int>((state >> 7) % 23);
        const std::string text = calc::TextOfDecimalFraction(whole, decimals);
        const std::string moved = calc::TextTimesPowerOfTen(
            calc::TextFromCount(static_cast<std::size_t>(whole)), -decimals);
        EXPECT_EQ(text, moved) << whole << " / 10^" << decimals;
        const double quotient =
            static_cast<double>(whole) / std::pow(10.0, static_cast<double>(decimals));
        EXPECT_EQ(calc::NumberFromText(text), quotient) << text;
        EXPECT_EQ(calc::TextFromNumber(quotient), text);
    }
}

// The same text as rounding first and writing the rounded value, the
// composition it stands for, whatever the value and the decimals: ties,
// negative values, sums beyond fifteen digits, fractional, negative and
// overflowing decimals, and values that no rounding takes.
TEST(TextFromRounded, WritesWhatRoundingAndWritingGive) {
    const double infinity = std::numeric_limits<double>::infinity();
    const double values[] = {0.0,      -0.0,      2.5,
                             0.125,    -0.125,    48.31449999,
                             1.005,    1e-7,      123.456e3,
                             -3.7,     -0.2,      999999999999999.4,
                             1e15,     5e14,      1e300,
                             -1e300,   1e-300,    0.000012345,
                             infinity, -infinity, std::numeric_limits<double>::quiet_NaN()};
    const double decimals[] = {0, 1, 2, 3, 4, 7, 15, 22, 23, -1, -2, 2.5, 400, -400};
    const auto composed = [](double value, double places) {
        const std::optional<double> scale = calc::DecimalScale(places);
        const std::optional<double> rounded =
            scale ? calc::RoundToScale(value, *scale) : std::nullopt;
        return calc::TextFromNumber(rounded.value_or(value));
    };
    for (const double value : values) {
        for (const double places : decimals)
            EXPECT_EQ(calc::TextFromRounded(value, places), composed(value, places))
                << value << " to " << places;
    }
    std::uint64_t state = 777;
    for (int i = 0; i < 20000; ++i) {
        state = state * 6364136223846793005 + 1442695040888963407;
        const double value = static_cast<double>(state >> 11) * 0x1p-53 *
                             std::pow(10.0, static_cast<double>(state % 19) - 6.0);
        const auto places = static_cast<double>((state >> 5) % 16);
        EXPECT_EQ(calc::TextFromRounded(value, places), composed(value, places))
            << value << " to " << places;
    }
}

} // namespace

// A point is the decimal separator, as the comma is; a text with both stays
// no number rather than a guess at which one groups thousands.
TEST(MakeDecimalComma, ReadsAPointAsTheCommaAndRefusesBoth) {
    const struct {
        std::string_view typed;
        std::optional<double> value;
    } cases[] = {
        {"25.4", 25.4},
        {"385.5", 385.5},
        {"25,4", 25.4},
        {"1.5E+3", 1500.0},
        {".5", 0.5},
        {"1000", 1000.0},
        {"1.000,5", std::nullopt},
        {"2.5.1", std::nullopt},
        {"abc", std::nullopt},
    };
    for (const auto& [typed, value] : cases) {
        std::string text(typed);
        calc::MakeDecimalComma(text);
        EXPECT_EQ(calc::NumberFromText(text), value) << typed;
    }
}

// Blanks between thousands are dropped only where a field takes them: a
// pasted "385 000" is a number, "1 5" decimals are not.
TEST(TypedNumber, DropsGroupingBlanksOnlyWhenAsked) {
    const struct {
        std::string_view typed;
        std::optional<double> refused;
        std::optional<double> dropped;
    } cases[] = {
        {"385.5", 385.5, 385.5},
        {"12 345.6", std::nullopt, 12345.6},
        {"12\u00A0345", std::nullopt, 12345.0},
        {"1\u2009234\u202F567", std::nullopt, 1234567.0},
        {"1.000,5", std::nullopt, std::nullopt},
        {"6 м", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const auto& [typed, refused, dropped] : cases) {
        EXPECT_EQ(calc::TypedNumber(typed), refused) << typed;
        EXPECT_EQ(calc::TypedNumber(typed, calc::Thousands::Dropped), dropped) << typed;
    }
}

// A paste keeps every character that is no point or grouping blank, so that
// "Ø20×2" is refused with its reason instead of read as 202.
TEST(TypedNumberText, ChangesOnlyThePointAndTheGroupingBlanks) {
    EXPECT_EQ(calc::TypedNumberText("Ø20×2"), "Ø20×2");
    EXPECT_EQ(calc::TypedNumberText("6 000.5", calc::Thousands::Dropped), "6000,5");
    EXPECT_EQ(calc::TypedNumberText("6 000.5"), "6 000,5");
    EXPECT_EQ(calc::TypedNumberText("1,5"), "1,5");
}

TEST(NotANumberText, NamesTheFieldWhereItIsGiven) {
    EXPECT_EQ(calc::NotANumberText("Пропил", "три"), "Пропил «три» — не число");
    EXPECT_EQ(calc::NotANumberText({}, "12,5 rub"), "«12,5 rub» — не число");
}

// The comma moved where the result keeps fixed notation, and the digits
// rewritten by TextFromNumber's rules where it does not.
TEST(TextTimesPowerOfTen, KeepsTheDigitsAndTheNotation) {
    const struct {
        const char* text;
        int power;
        const char* expected;
    } cases[] = {
        {"62831,85", -6, "0,06283185"},
        {"105557513,161", -6, "105,557513161"},
        {"1000000", -6, "1"},
        {"2500000,5", -6, "2,5000005"},
        {"123", -6, "0,000123"},
        {"12", -6, "1,2E-05"},
        {"0,5", -6, "5E-07"},
        {"1,5E+20", -6, "150000000000000"},
        {"1,5E+21", -6, "1,5E+15"},
        {"-62831,85", -6, "-0,06283185"},
        {"0", -6, "0"},
        {"", -6, ""},
        {"много", -6, ""},
        {"0,06283185", 6, "62831,85"},
        // Zeros before the first digit are not among the fifteen.
        {"0,123456789012345", -6, "1,23456789012345E-07"},
        {"0,000123456789012345", -6, "1,23456789012345E-10"},
        {"0,00000000000001", -6, "1E-20"},
        {"-0,012345678901234", -6, "-1,2345678901234E-08"},
        {"000123456789012345", -6, "123456789,012345"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(calc::TextTimesPowerOfTen(c.text, c.power), c.expected) << c.text;
}

// The form follows the last two digits: 11 to 14 take the many form
// whatever their last digit.
