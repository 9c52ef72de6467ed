/*
 * Checks that AmountInWords spells an amount of roubles in Russian words, with its kopecks as two
 * digits and each noun in the form its number asks for. It returns an empty string for any amount
 * it does not write. CountFormOf, which picks those forms, is checked apart on bare counts.
 */
#include "estimate/amount_words.h"
#include "estimate/position.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using estimate::AmountInWords;

// One expected spelling: the amount as a double, as the list holds it, and the exact text it must
// give, with its capital first letter.
struct WordsCase {
    double roubles;
    std::string words;
};

// Thousands take the feminine numerals (одна, две) and millions the masculine ones. A group of
// three zeros inside an amount is left out, as the millions of 13000001000 are.
TEST(AmountWords, WritesEveryFormOfRoublesAndScales) {
    // 19.995 rounds up to 20.00, so the rounding carries into the roubles and the words read
    // twenty.
    const std::vector<WordsCase> cases = {
        {0.0, "Ноль рублей 00 копеек"},
        {1.0, "Один рубль 00 копеек"},
        {2.0, "Два рубля 00 копеек"},
        {5.0, "Пять рублей 00 копеек"},
        {11.0, "Одиннадцать рублей 00 копеек"},
        {12.0, "Двенадцать рублей 00 копеек"},
        {21.0, "Двадцать один рубль 00 копеек"},
        {22.0, "Двадцать два рубля 00 копеек"},
        {25.0, "Двадцать пять рублей 00 копеек"},
        {100.0, "Сто рублей 00 копеек"},
        {111.0, "Сто одиннадцать рублей 00 копеек"},
        {214.0, "Двести четырнадцать рублей 00 копеек"},
        {1000.0, "Одна тысяча рублей 00 копеек"},
        {1001.0, "Одна тысяча один рубль 00 копеек"},
        {2000.0, "Две тысячи рублей 00 копеек"},
        {5000.0, "Пять тысяч рублей 00 копеек"},
        {11000.0, "Одиннадцать тысяч рублей 00 копеек"},
        {12000.0, "Двенадцать тысяч рублей 00 копеек"},
        {21000.0, "Двадцать одна тысяча рублей 00 копеек"},
        {342000.0, "Триста сорок две тысячи рублей 00 копеек"},
        {1000000.0, "Один миллион рублей 00 копеек"},
        {2000000.0, "Два миллиона рублей 00 копеек"},
        {5002001.0, "Пять миллионов две тысячи один рубль 00 копеек"},
        {1000000000.0, "Один миллиард рублей 00 копеек"},
        {13000001000.0, "Тринадцать миллиардов одна тысяча рублей 00 копеек"},
        {1000000000000.0, "Один триллион рублей 00 копеек"},
        {4000000000002.0, "Четыре триллиона два рубля 00 копеек"},
        {401729.23, "Четыреста одна тысяча семьсот двадцать девять рублей 23 копейки"},
        {estimate::LargestAmount,
         "Девять триллионов девятьсот девяносто девять миллиардов девятьсот девяносто девять "
         "миллионов девятьсот девяносто девять тысяч девятьсот девяносто девять рублей "
         "99 копеек"},
        // Kopecks: their own forms, and exact where times 100 the double
        // falls just short (0,29 × 100 = 28,999…).
        {0.01, "Ноль рублей 01 копейка"},
        {3.02, "Три рубля 02 копейки"},
        {7.05, "Семь рублей 05 копеек"},
        {60.11, "Шестьдесят рублей 11 копеек"},
        {90.21, "Девяносто рублей 21 копейка"},
        {0.29, "Ноль рублей 29 копеек"},
        {4.35, "Четыре рубля 35 копеек"},
        {8796093022207.99, "Восемь триллионов семьсот девяносто шесть миллиардов девяносто три "
                           "миллиона двадцать две тысячи двести семь рублей 99 копеек"},
        // Rounded to the kopeck, as the list rounds every amount.
        {1.234, "Один рубль 23 копейки"},
        {19.995, "Двадцать рублей 00 копеек"},
    };
    // Streaming the amount names the failing case, since every case runs in this one test.
    for (const WordsCase& c : cases)
        EXPECT_EQ(AmountInWords(c.roubles), c.words) << c.roubles;
}

TEST(AmountWords, RefusesAmountsNoInvoiceWrites) {
    // 9'999'999'999'999.996 is below ten trillion as written, but to the kopeck it rounds to 10
    // 000 000 000 000.00. That is past LargestAmount, so it is refused like the others.
    for (const double roubles :
         {-0.01, 10'000'000'000'000.0, 9'999'999'999'999.996,
          std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(AmountInWords(roubles), "") << roubles;
}

// Only the last two digits count: 11 to 14 take Many, and otherwise a last digit of 1 takes One, 2
// to 4 take Few and the rest take Many. So 101 is One, 111 is Many and 1002 is Few.
TEST(AmountWords, CountFormFollowsTheLastTwoDigits) {
    using enum estimate::CountForm;
    const std::vector<std::pair<std::uint64_t, estimate::CountForm>> cases = {
        {0, Many},  {1, One},  {2, Few},  {4, Few},    {5, Many},   {11, Many}, {14, Many},
        {20, Many}, {21, One}, {24, Few}, {111, Many}, {112, Many}, {101, One}, {1002, Few},
    };
    for (const auto& [count, form] : cases)
        EXPECT_EQ(estimate::CountFormOf(count), form) << count;
}

} // namespace
