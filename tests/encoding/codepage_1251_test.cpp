#include "encoding/codepage_1251.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

using encoding::DecodeCp1251;
using encoding::EncodeCp1251;

struct CodePageCase {
    friend void PrintTo(const CodePageCase& row, std::ostream* out) { *out << row.name; }
    const char* name;
    const char* text; // UTF-8
    const char* hex;  // windows-1251
};

class CodePageTest : public testing::TestWithParam<CodePageCase> {};

TEST_P(CodePageTest, EncodesToTheCodePage) {
    EXPECT_EQ(EncodeCp1251(QString::fromUtf8(GetParam().text)).toHex(), GetParam().hex);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CodePageTest,
    testing::Values(CodePageCase{"DigitsAndComma", "1,5", "312c35"},
                    CodePageCase{"CyrillicLetters", "АМг", "c0cce3"},
                    CodePageCase{"YoAndNumeroSign", "Ёё№", "a8b8b9"},
                    CodePageCase{"EuroSignIsInTheCodePage", "€", "88"},
                    CodePageCase{"GreekLetterBecomesQuestionMark", "Ω", "3f"},
                    CodePageCase{"UnmappableKeepsItsNeighbours", "1Ω2ж", "313f32e6"},
                    CodePageCase{"CharacterBeyondSixteenBitsIsOneQuestionMark", "a😀b", "613f62"},
                    CodePageCase{"SubstituteControlCharacterIsItself", "\x1a", "1a"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every byte comes back as the same byte, so a text that another writer
// stored survives a load and a save unchanged.
TEST(CodePage, EveryByteSurvivesDecodingAndEncoding) {
    for (int byte = 0; byte < 256; ++byte) {
        const QByteArray stored(1, static_cast<char>(byte));
        EXPECT_EQ(EncodeCp1251(DecodeCp1251(stored)), stored) << "byte " << byte;
    }
    EXPECT_EQ(DecodeCp1251(QByteArray::fromHex("c0cce3")), QString::fromUtf8("АМг"));
}

} // namespace
