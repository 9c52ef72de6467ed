// The byte tests of the CSV codec take eight bytes at a time; random texts of
// the bytes that matter check them against their plain definitions, at every
// length and position within a word.

#include "estimate/formats/csv.h"
#include "estimate/formats/csv_bytes.h"
#include "text/utf8.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace estimate::csv::bytes;

// Up to 40 pieces, each one of `pieces`.
std::string RandomText(std::mt19937& random, const std::vector<std::string>& pieces) {
    std::string text;
    for (std::size_t count = random() % 40, k = 0; k < count; ++k)
        text += pieces[random() % pieces.size()];
    return text;
}

bool DecodesWhole(std::string_view text) {
    while (!text.empty()) {
        const text::DecodedCodePoint character = text::DecodeUtf8(text);
        if (character.codePoint == text::NoCodePoint)
            return false;
        text.remove_prefix(character.size);
    }
    return true;
}

// The reader's quick test against the core's character-by-character decoder:
// texts with the bytes at the edges of UTF-8's rules (overlong forms,
// surrogates, beyond U+10FFFF, stray leads and continuations), and long
// texts of letters with a rare stray byte, which fill whole blocks of
// sixteen.
TEST(CsvBytes, Utf8AsTheDecoderReadsIt) {
    const std::vector<std::vector<std::string>> alphabets = {
        {"а", "я", "Ж", "ё", "a", ";", "\xc1\xbf", "\xc0\xb0", "\xd0", "\xb0", "\xe0\xa0\x80",
         "\xe0\x9f\xbf", "\xed\xa0\x80", "\xef\xbf\xbf", "\xf0\x90\x80\x80", "\xf4\x90\x80\x80",
         "\xff"},
        {"а", "я", "Ж", "ё", "а", "я", "Ж", "ё", "a", "b", ";",    ",",
         "а", "я", "Ж", "ё", "a", "b", ";", ",", "а", "я", "\xd0", "\xb0"},
    };
    std::mt19937 random(7);
    for (const std::vector<std::string>& pieces : alphabets) {
        for (int round = 0; round < 100000; ++round) {
            const std::string text = RandomText(random, pieces);
            ASSERT_EQ(IsUtf8(text), DecodesWhole(text)) << testing::PrintToString(text);
        }
    }
}

TEST(CsvBytes, RunsEndWhereTheirDefinitionsSay) {
    const std::vector<std::string> pieces = {"a",  "a",  "a",    ";",    ";",    "\"",   "\t",
                                             "\r", "\n", "\x01", "\x7f", "\xd0", "\xb0", " "};
    std::mt19937 random(11);
    for (int round = 0; round < 100000; ++round) {
        const std::string text = RandomText(random, pieces);
        SCOPED_TRACE(testing::PrintToString(text));
        const auto firstWhere = [&](auto stops) {
            std::size_t i = 0;
            while (i < text.size() && !stops(text[i]))
                ++i;
            return i;
        };
        EXPECT_EQ(QuietRun(text, [](std::size_t) {}), firstWhere([](char c) {
                      return c == '\t' ||
                             (ClassOf(c) != ByteClass::Plain && ClassOf(c) != ByteClass::Separator);
                  }));
        EXPECT_EQ(AsciiPrefix(text),
                  firstWhere([](char c) { return static_cast<unsigned char>(c) >= 0x80; }));

        std::string copy(text.size(), '\0');
        char* const end = CopyUnquoted(text, copy.data());
        const bool quoted = firstWhere(NeedsQuotes) < text.size();
        EXPECT_EQ(end == nullptr, quoted);
        if (!quoted) {
            EXPECT_EQ(copy, text);
        }
    }
}

// Mostly whole lines, with now and then a byte that stops a run of plain
// lines: a quote, a control character, a CR that no LF follows.
TEST(CsvBytes, LinesAndSeparatorsAreFoundWhereTheirDefinitionsSay) {
    const std::vector<std::string> pieces = {"ab;cd\r\n", "а;я\n", "\r\n", "\n",   "x;y;z", "\t",
                                             "\xd0",      "\"",    "\x01", "\x7f", "\r"};
    std::mt19937 random(19);
    for (int round = 0; round < 100000; ++round) {
        const std::string text = RandomText(random, pieces);
        SCOPED_TRACE(testing::PrintToString(text));
        std::size_t stop = 0;
        while (stop < text.size()) {
            const char c = text[stop];
            const bool loneCarriageReturn =
                c == '\r' && (stop + 1 == text.size() || text[stop + 1] != '\n');
            if (c == '"' || ClassOf(c) == ByteClass::Binary || loneCarriageReturn)
                break;
            ++stop;
        }
        const std::size_t lastLineEnd = text.rfind('\n', stop == 0 ? 0 : stop - 1);
        const std::size_t length =
            lastLineEnd == std::string::npos || lastLineEnd >= stop ? 0 : lastLineEnd + 1;
        const PlainLines plain = PlainLinesPrefix(text);
        EXPECT_EQ(plain.length, length);
        EXPECT_EQ(plain.lines, std::count(text.begin(), text.begin() + length, '\n'));
        EXPECT_EQ(estimate::csv::LineFeeds(text), std::count(text.begin(), text.end(), '\n'));
        std::vector<std::size_t> separators;
        Separators(text, [&](std::size_t at) { separators.push_back(at); });
        std::vector<std::size_t> expected;
        for (std::size_t at = text.find(';'); at != std::string::npos; at = text.find(';', at + 1))
            expected.push_back(at);
        EXPECT_EQ(separators, expected);
    }
}

} // namespace
