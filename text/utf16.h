#pragma once

// UTF-16 text, as spreadsheets save "Unicode text", turned into UTF-8 a piece
// at a time: a file is read in pieces that may part a character anywhere.

#include <bit>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace text {

inline constexpr std::size_t Utf16MarkSize = 2;

// The byte order of a text that begins with a UTF-16 byte-order mark
// (FF FE little-endian, FE FF big-endian); nothing for any other text.
std::optional<std::endian> Utf16ByteOrder(std::string_view start);

class Utf16Decoder {
public:
    explicit Utf16Decoder(std::endian order) : order_(order) {}

    // Appends the UTF-8 of the bytes to `out`. A code unit or a surrogate
    // pair parted between two pieces waits for the second. A surrogate
    // without its pair becomes U+FFFD, which shows that something stood there.
    void decode(std::string_view bytes, std::string& out);
    // At the end of the text: an odd byte or a surrogate left over becomes
    // U+FFFD.
    void finish(std::string& out);

private:
    void unit(char16_t unit, std::string& out);

    std::endian order_;
    std::optional<unsigned char> oddByte_;
    char16_t highSurrogate_ = 0; // waiting for its low half; 0 when none
};

} // namespace text
