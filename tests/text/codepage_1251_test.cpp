/*
 * Checks the conversion between UTF-8 and the windows-1251 code page. Each parameterized case
 * encodes a UTF-8 text and compares the resulting bytes, written as hex, with the expected ones: a
 * character missing from the code page, or a byte that is not UTF-8, becomes a single question
 * mark. A second test runs each of the 256 byte values through decoding and back.
 */
#include "text/codepage_1251.h"

#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

using text::Cp1251FromUtf8;
using text::Utf8FromCp1251;

// Writes two lowercase hex digits per byte, so "1,5" becomes "312c35". The three-char array holds
// both digits and the terminator. The cast to unsigned char keeps a byte such as 0xd0 from being
// sign-extended into more digits.
std::string Hex(const std::string& bytes) {
    std::string hex;
    for (const char byte : bytes) {
        std::array<char, 3> digits{};
        std::snprintf(digits.data(), digits.size(), "%02x", static_cast<unsigned char>(byte));
        hex += digits.data();
    }
    return hex;
}

struct CodePageCase {
    // Makes gtest print a failing case by its name rather than by its raw bytes.
    friend void PrintTo(const CodePageCase& row, std::ostream* out) { *out << row.name; }
    const char* name;
    const char* text; // UTF-8
    const char* hex;  // windows-1251
};

class CodePageTest : public testing::TestWithParam<CodePageCase> {};

TEST_P(CodePageTest, EncodesToTheCodePage) {
    EXPECT_EQ(Hex(Cp1251FromUtf8(GetParam().text)), GetParam().hex);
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
                    CodePageCase{"SubstituteControlCharacterIsItself", "\x1a", "1a"},
                    CodePageCase{"ByteThatIsNoUtf8IsOneQuestionMark",
                                 "a\xd0"
                                 "b",
                                 "613f62"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every byte comes back as the same byte, so a text that another writer
// stored survives a load and a save unchanged.
TEST(CodePage, EveryByteSurvivesDecodingAndEncoding) {
    // Covers all 256 values, including control bytes and 0x00, so no byte is lost or merged with
    // another on the way through UTF-8.
    for (int byte = 0; byte < 256; ++byte) {
        const std::string stored(1, static_cast<char>(byte));
        EXPECT_EQ(Cp1251FromUtf8(Utf8FromCp1251(stored)), stored) << "byte " << byte;
    }
    EXPECT_EQ(Utf8FromCp1251("\xc0\xcc\xe3"), "АМг");
}

} // namespace
