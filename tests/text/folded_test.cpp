/*
 * Checks text::Folded against a table of rows, each giving an input and the exact folded string
 * expected. Cyrillic, Latin and Latin-1 capitals are lowered; blanks, including no-break and thin
 * spaces, are cut from both ends and kept inside; symbols, superscripts and bytes that are not
 * UTF-8 pass through unchanged.
 */
#include "text/folded.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

struct FoldCase {
    const char* name;
    std::string text;
    std::string folded;

    // gtest calls PrintTo when a case fails, so the report shows the row's name instead of a dump
    // of its strings.
    friend void PrintTo(const FoldCase& row, std::ostream* os) { *os << row.name; }
};

class FoldedTest : public testing::TestWithParam<FoldCase> {};

TEST_P(FoldedTest, MatchesWhatReadsTheSame) {
    EXPECT_EQ(text::Folded(GetParam().text), GetParam().folded);
}

// The lambda names each test after its row, such as
// Names/FoldedTest.MatchesWhatReadsTheSame/OnlyBlanks, so row names must stay unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Names, FoldedTest,
    testing::Values(FoldCase{"CyrillicCapitals", "МАССА, КГ", "масса, кг"},
                    FoldCase{"YoAndUkrainianLetters", "ЁЇІЄ", "ёїіє"},
                    FoldCase{"LatinAndLatin1", "S Бок ÀÉ", "s бок àé"},
                    FoldCase{"MultiplicationSignStays", "×", "×"},
                    FoldCase{"BlanksAroundGo", " \t\u00a0Сплав\u2009 ", "сплав"},
                    FoldCase{"BlanksInsideStay", "Цена,  руб/кг", "цена,  руб/кг"},
                    FoldCase{"SuperscriptAndDigitsStay", "руб/м²", "руб/м²"},
                    FoldCase{"BytesThatAreNoUtf8Stay", "A\xff", "a\xff"},
                    FoldCase{"OnlyBlanks", " \t ", ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
