#pragma once

// The byte-level tests of the CSV codec: which bytes end a field or a line,
// which tell a binary file from a text, and whether a text is ASCII or UTF-8.
// A list of a million rows passes through them twice, so runs of bytes that
// need no closer look are skipped eight at a time where they tend to be long.
// They are the codec's own: other libraries reach the format through
// estimate/formats/csv.h alone.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace estimate::csv::bytes {

enum class ByteClass : std::uint8_t { Plain, Separator, Quote, CarriageReturn, LineFeed, Binary };

// Control characters other than tab and the line ends never stand in a text
// file: they tell a binary file from CSV.
inline constexpr std::array<ByteClass, 256> ByteClasses = [] {
    std::array<ByteClass, 256> classes{};
    for (int c = 0; c < 0x20; ++c)
        classes[c] = ByteClass::Binary;
    classes['\t'] = ByteClass::Plain;
    classes['\r'] = ByteClass::CarriageReturn;
    classes['\n'] = ByteClass::LineFeed;
    classes['"'] = ByteClass::Quote;
    classes[';'] = ByteClass::Separator;
    classes[0x7F] = ByteClass::Binary;
    return classes;
}();

inline ByteClass ClassOf(char c) {
    return ByteClasses[static_cast<unsigned char>(c)];
}

// A field with one of these stands in quotes.
inline bool NeedsQuotes(char c) {
    const ByteClass byteClass = ClassOf(c);
    return byteClass != ByteClass::Plain && byteClass != ByteClass::Binary;
}

using Word = std::uint64_t;
inline constexpr Word Ones = 0x0101010101010101;
inline constexpr Word HighBits = 0x8080808080808080;

inline Word WordAt(const char* bytes) {
    Word word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Marks with its high bit each byte of the word that is zero, and no other.
constexpr Word ZeroBytes(Word word) {
    constexpr Word Low7 = ~HighBits;
    return ~(((word & Low7) + Low7) | word | Low7);
}

constexpr Word BytesEqual(Word word, unsigned char byte) {
    return ZeroBytes(word ^ (Ones * byte));
}

// The position in the word of the first byte that `marks` marks.
inline std::size_t FirstMarked(Word marks) {
    if constexpr (std::endian::native == std::endian::little)
        return static_cast<std::size_t>(std::countr_zero(marks)) / 8;
    else
        return static_cast<std::size_t>(std::countl_zero(marks)) / 8;
}

// The length of the run that the text begins with of bytes that neither end
// a line, nor open a quoted field, nor tell a binary file: plain bytes other
// than tab, and separators. A whole line of a list is one such run. Each
// separator in the run is passed to `onSeparator` by its position, in order,
// found in the same pass.
template <class OnSeparator>
std::size_t QuietRun(std::string_view text, OnSeparator&& onSeparator) {
    std::size_t i = 0;
#if defined(__SSE2__)
    // Where every x86-64 processor has them, sixteen bytes at a time: both
    // readings of a list pass each of its bytes here.
    constexpr std::size_t Block = 16;
    const __m128i space = _mm_set1_epi8(' ');
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i del = _mm_set1_epi8(0x7F);
    const __m128i separator = _mm_set1_epi8(';');
    for (; i + Block <= text.size(); i += Block) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        // Signed, bytes from 0x80 on are below zero: not control characters.
        const __m128i control = _mm_andnot_si128(_mm_cmplt_epi8(bytes, _mm_setzero_si128()),
                                                 _mm_cmplt_epi8(bytes, space));
        const __m128i marks = _mm_or_si128(
            control, _mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, del)));
        const auto marked = static_cast<unsigned>(_mm_movemask_epi8(marks));
        auto separators =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, separator)));
        if (marked != 0)
            separators &= (marked & (0u - marked)) - 1; // those before the first mark
        for (; separators != 0; separators &= separators - 1)
            onSeparator(i + static_cast<std::size_t>(std::countr_zero(separators)));
        if (marked != 0)
            return i + static_cast<std::size_t>(std::countr_zero(marked));
    }
#endif
    const std::size_t rest = i;
    for (; i + sizeof(Word) <= text.size(); i += sizeof(Word)) {
        const Word word = WordAt(text.data() + i);
        const Word marks =
            ZeroBytes(word & (Ones * 0xE0)) | BytesEqual(word, '"') | BytesEqual(word, 0x7F);
        if (marks != 0) {
            i += FirstMarked(marks);
            break;
        }
    }
    const auto quiet = [](char c) {
        return c != '\t' && (ClassOf(c) == ByteClass::Plain || ClassOf(c) == ByteClass::Separator);
    };
    while (i < text.size() && quiet(text[i]))
        ++i;
    for (std::size_t k = rest; k < i; ++k) {
        if (text[k] == ';')
            onSeparator(k);
    }
    return i;
}

// Passes the position of each separator in the text to `onSeparator`, in
// order: for a record's bytes that hold no quote, where every separator
// parts two fields.
template <class OnSeparator> void Separators(std::string_view text, OnSeparator&& onSeparator) {
    std::size_t i = 0;
#if defined(__SSE2__)
    constexpr std::size_t Block = 16;
    const __m128i separator = _mm_set1_epi8(';');
    for (; i + Block <= text.size(); i += Block) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        for (auto found =
                 static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, separator)));
             found != 0; found &= found - 1)
            onSeparator(i + static_cast<std::size_t>(std::countr_zero(found)));
    }
#endif
    for (; i < text.size(); ++i) {
        if (text[i] == ';')
            onSeparator(i);
    }
}

// Whole lines that the text begins with and that hold no quote and no byte of
// a binary file: such a line is read at a glance, its records can hold no
// error. A CR that no LF follows ends the run, so a line's end is always an
// LF, alone or after a CR.
struct PlainLines {
    std::size_t length = 0; // bytes, through the last LF
    std::size_t lines = 0;  // line ends among them
};

PlainLines PlainLinesPrefix(std::string_view text);

// How many LF bytes the text holds.
std::size_t LineFeeds(std::string_view text);

// The length of the ASCII run that the text begins with.
inline std::size_t AsciiPrefix(std::string_view text) {
    std::size_t i = 0;
    while (i + sizeof(Word) <= text.size() && (WordAt(text.data() + i) & HighBits) == 0)
        i += sizeof(Word);
    while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80)
        ++i;
    return i;
}

bool IsUtf8(std::string_view text);

// Copies a field to `to` as it stands and gives the end of the copy, or
// nothing where the field needs quotes.
inline char* CopyUnquoted(std::string_view field, char* to) {
    const char* from = field.data();
    const char* const end = from + field.size();
    for (; end - from >= static_cast<std::ptrdiff_t>(sizeof(Word)); from += sizeof(Word)) {
        const Word word = WordAt(from);
        if (BytesEqual(word, ';') | BytesEqual(word, '"') | BytesEqual(word, '\r') |
            BytesEqual(word, '\n'))
            return nullptr;
        std::memcpy(to, &word, sizeof word);
        to += sizeof word;
    }
    for (; from != end; ++from) {
        if (NeedsQuotes(*from))
            return nullptr;
        *to++ = *from;
    }
    return to;
}

} // namespace estimate::csv::bytes
