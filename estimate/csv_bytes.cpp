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

} // namespace

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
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
