#include "estimate/formats/csv_bytes.h"

namespace estimate::csv::bytes {
namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Whether the word is four characters of two bytes each: a lead byte 0xC2 to
// 0xDF and a continuation byte, four times. Cyrillic words are runs of them.
bool FourTwoByteCharacters(Word word) {
    if constexpr (std::endian::native != std::endian::little)
        return false;
    constexpr Word Leads = 0x00FF00FF00FF00FF;
    constexpr Word Shape = 0xC0E0C0E0C0E0C0E0; // the bits that tell lead and continuation
    constexpr Word Expected = 0x80C080C080C080C0;
    // A lead byte 0xC0 or 0xC1 has none of the bits 0x1E set.
    return (word & Shape) == Expected &&
           (ZeroBytes(word & (Leads & (Ones * 0x1E))) & (Leads & HighBits)) == 0;
}

#if defined(__SSE2__)
// How many bytes from the start the text has in whole blocks of sixteen that
// hold only ASCII and two-byte characters, checked a block at a time: the
// Cyrillic of a list. It stops at a character's start, where a closer look
// has to go on.
std::size_t TwoByteBlocks(std::string_view text) {
    constexpr std::size_t Block = 16;
    // As signed bytes, continuation bytes 0x80 to 0xBF run from -128 to -65,
    // and lead bytes 0xC2 to 0xDF from -62 to -33.
    const __m128i continuationEnd = _mm_set1_epi8(-64);
    const __m128i leadStart = _mm_set1_epi8(-63);
    const __m128i leadEnd = _mm_set1_epi8(-32);
    std::size_t i = 0;
    while (i + Block <= text.size()) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        const auto high = static_cast<unsigned>(_mm_movemask_epi8(bytes));
        const auto continuations =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(bytes, continuationEnd)));
        const auto leads = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_and_si128(_mm_cmpgt_epi8(bytes, leadStart), _mm_cmplt_epi8(bytes, leadEnd))));
        // Each continuation byte follows a lead byte, and each lead byte but
        // the block's last is followed by one.
        if ((continuations | leads) != high || continuations != ((leads << 1) & 0xFFFF))
            break;
        // A lead byte at the end starts the next block with its character.
        i += (leads & 0x8000) != 0 ? Block - 1 : Block;
    }
    return i;
}
#endif

// Where a byte at `at` of the text ends a plain line's run, or is no concern
// of it: the one-byte test of PlainLinesPrefix.
enum class LineByte { Quiet, LineFeed, Stop };

LineByte ClassOfLineByte(std::string_view text, std::size_t at) {
    const char c = text[at];
    if (c == '\n')
        return LineByte::LineFeed;
    if (c == '\r')
        return at + 1 < text.size() && text[at + 1] == '\n' ? LineByte::Quiet : LineByte::Stop;
    return c == '"' || ClassOf(c) == ByteClass::Binary ? LineByte::Stop : LineByte::Quiet;
}

} // namespace

bool IsUtf8(std::string_view text) {
    std::size_t start = 0;
#if defined(__SSE2__)
    start = TwoByteBlocks(text);
#endif
    for (std::size_t i = start; i < text.size();) {
        i += AsciiPrefix(text.substr(i));
        while (i + sizeof(Word) <= text.size() && FourTwoByteCharacters(WordAt(text.data() + i)))
            i += sizeof(Word);
        if (i == text.size())
            break;
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80)
            continue;
        // Cyrillic letters take two bytes: the common case goes first.
        if (lead >= 0xC2 && lead <= 0xDF && i + 1 < text.size() &&
            IsContinuation(static_cast<unsigned char>(text[i + 1]))) {
            i += 2;
            continue;
        }
        std::size_t length = 0;
        char32_t smallest = 0;
        if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            smallest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            smallest = 0x10000;
        } else {
            return false;
        }
        if (i + length > text.size())
            return false;
        char32_t code = lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if (!IsContinuation(next))
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

PlainLines PlainLinesPrefix(std::string_view text) {
    PlainLines plain;
    std::size_t i = 0;
#if defined(__SSE2__)
    // A check of a million rows passes here with nearly all of them.
    constexpr std::size_t Block = 16;
    const __m128i lastControl = _mm_set1_epi8(0x1F);
    // A block is looked at with the byte after it, which tells a CR at its
    // end from one of CRLF.
    for (; i + Block < text.size(); i += Block) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        const auto is = [&bytes](char c) {
            return static_cast<unsigned>(
                _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))));
        };
        const unsigned lineFeeds = is('\n');
        const unsigned carriageReturns = is('\r');
        const auto control = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(bytes, lastControl), bytes)));
        const unsigned binary = (control & ~(is('\t') | lineFeeds | carriageReturns)) | is(0x7F);
        const unsigned followedByLineFeed =
            (lineFeeds >> 1) | (text[i + Block] == '\n' ? 1U << (Block - 1) : 0U);
        const unsigned stops = is('"') | binary | (carriageReturns & ~followedByLineFeed);
        // The line ends before the first stop, if any.
        const unsigned ends = stops != 0 ? lineFeeds & ((stops & (0U - stops)) - 1) : lineFeeds;
        if (ends != 0)
            plain.length = i + static_cast<std::size_t>(std::bit_width(ends));
        // Most blocks end no line, and a count of bits would be a call here.
        for (unsigned rest = ends; rest != 0; rest &= rest - 1)
            ++plain.lines;
        if (stops != 0)
            return plain;
    }
#endif
    for (; i < text.size(); ++i) {
        const LineByte byte = ClassOfLineByte(text, i);
        if (byte == LineByte::Stop)
            break;
        if (byte == LineByte::LineFeed) {
            plain.length = i + 1;
            ++plain.lines;
        }
    }
    return plain;
}

std::size_t LineFeeds(std::string_view text) {
    std::size_t count = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    // Each byte lane counts its LFs, down from zero, for at most 255
    // blocks; the lanes are then summed. The processors this is built for
    // have no instruction that counts bits.
    constexpr std::size_t Block = 16;
    constexpr std::size_t MostBlocks = 255;
    const __m128i lineFeed = _mm_set1_epi8('\n');
    while (i + Block <= text.size()) {
        __m128i lanes = _mm_setzero_si128();
        for (std::size_t blocks = 0; blocks < MostBlocks && i + Block <= text.size();
             ++blocks, i += Block) {
            const __m128i bytes =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
            lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(bytes, lineFeed));
        }
        const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
        count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
                 static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
    }
#endif
    return count + static_cast<std::size_t>(
                       std::count(text.begin() + static_cast<std::ptrdiff_t>(i), text.end(), '\n'));
}

} // namespace estimate::csv::bytes
