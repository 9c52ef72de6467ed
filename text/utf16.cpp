/*
 * Turns UTF-16 bytes into UTF-8 across pieces read one after another. decode pairs bytes into code
 * units, holding a lone last byte in oddByte_. unit joins surrogate pairs, holding a high half in
 * highSurrogate_. Both held values carry over between decode calls, so finish must follow the last
 * piece; it also clears them for reuse.
 */
#include "text/utf16.h"

#include "text/utf8.h"

namespace text {
namespace {

constexpr char32_t Replacement = 0xFFFD;

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

std::optional<std::endian> Utf16ByteOrder(std::string_view start) {
    if (start.starts_with("\xFF\xFE"))
        return std::endian::little;
    if (start.starts_with("\xFE\xFF"))
        return std::endian::big;
    return std::nullopt;
}

void Utf16Decoder::decode(std::string_view bytes, std::string& out) {
    // Two input bytes give at most three UTF-8 bytes, and a four-byte pair gives four, so this
    // reserve always covers the output.
    out.reserve(out.size() + bytes.size() * 3 / 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (!oddByte_) {
            oddByte_ = byte;
            continue;
        }
        // Little-endian puts the low byte first: bytes 3F 04 give the unit 0x043F.
        const auto [first, second] =
            order_ == std::endian::little ? std::pair{byte, *oddByte_} : std::pair{*oddByte_, byte};
        oddByte_.reset();
        unit(static_cast<char16_t>(first << 8 | second), out);
    }
}

void Utf16Decoder::unit(char16_t unit, std::string& out) {
    if (highSurrogate_ != 0) {
        const char16_t high = highSurrogate_;
        highSurrogate_ = 0;
        if (IsLowSurrogate(unit)) {
            // D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) +
                                (static_cast<char32_t>(unit) - 0xDC00));
            return;
        }
        // The held high half had no pair; the current unit is still handled below as a fresh one.
        AppendUtf8(out, Replacement);
    }
    if (IsHighSurrogate(unit))
        highSurrogate_ = unit;
    else
        AppendUtf8(out, IsLowSurrogate(unit) ? Replacement : unit);
}

void Utf16Decoder::finish(std::string& out) {
    if (oddByte_ || highSurrogate_ != 0)
        AppendUtf8(out, Replacement);
    oddByte_.reset();
    highSurrogate_ = 0;
}

} // namespace text
