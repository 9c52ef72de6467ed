#include "estimate/csv_bytes.h"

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

} // namespace estimate::csv::bytes
