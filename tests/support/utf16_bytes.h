#pragma once

// A text as UTF-16 in the byte order given, after its byte-order mark, as
// spreadsheets save "Unicode text".

#include <bit>
#include <string>
#include <string_view>

inline std::string Utf16Bytes(std::u16string_view text, std::endian order) {
    std::string bytes;
    for (const char16_t unit : u"\uFEFF" + std::u16string(text)) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += order == std::endian::little ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}
