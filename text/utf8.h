#pragma once

// UTF-8 code points, one at a time, for the few places that look at
// characters rather than bytes.

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

// Marks a byte sequence that is no UTF-8 character.
inline constexpr char32_t NoCodePoint = 0xFFFFFFFF;

struct DecodedCodePoint {
    char32_t codePoint; // NoCodePoint where the bytes are no character
    std::size_t size;   // bytes taken: at least one, so that a loop moves on
};

// The character at the start of a non-empty text.
DecodedCodePoint DecodeUtf8(std::string_view text);

void AppendUtf8(std::string& out, char32_t codePoint);

} // namespace text
