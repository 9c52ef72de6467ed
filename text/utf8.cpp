/*
 * Decodes and encodes single UTF-8 characters. DecodeUtf8 reads one character from the front of a
 * text and reports how many bytes it took, so callers can step through a string. AppendUtf8 writes
 * a code point back out in the shortest form for its range.
 */
#include "text/utf8.h"

namespace text {
namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

DecodedCodePoint DecodeUtf8(std::string_view text) {
    // The text must not be empty: its first byte is read unchecked.
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t size = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;
    // The lead byte's high bits give the length and its low bits the first value bits. For D0 96:
    // D0 & 0x1F = 0x10, then (0x10 << 6) | 0x16 = 0x416.
    if ((lead & 0xE0) == 0xC0) {
        size = 2, codePoint = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        size = 3, codePoint = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        size = 4, codePoint = lead & 0x07, smallest = 0x10000;
    } else {
        // A stray continuation byte or a byte of F8 or above; taking one byte lets the caller
        // resume at the next.
        return {NoCodePoint, 1};
    }
    // A sequence cut short by the end of the text.
    if (text.size() < size)
        return {NoCodePoint, 1};
    for (std::size_t i = 1; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!IsContinuation(byte))
            return {NoCodePoint, 1};
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are no characters.
    if (codePoint < smallest || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return {NoCodePoint, 1};
    return {codePoint, size};
}

void AppendUtf8(std::string& out, char32_t codePoint) {
    const auto byte = [&](char32_t value) { out += static_cast<char>(value); };
    // Picks the form by range; 0x416 gives D0 then 96, the reverse of the decoding above.
    if (codePoint < 0x80) {
        byte(codePoint);
    } else if (codePoint < 0x800) {
        byte(0xC0 | (codePoint >> 6));
        byte(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        byte(0xE0 | (codePoint >> 12));
        byte(0x80 | ((codePoint >> 6) & 0x3F));
        byte(0x80 | (codePoint & 0x3F));
    } else {
        byte(0xF0 | (codePoint >> 18));
        byte(0x80 | ((codePoint >> 12) & 0x3F));
        byte(0x80 | ((codePoint >> 6) & 0x3F));
        byte(0x80 | (codePoint & 0x3F));
    }
}

} // namespace text
