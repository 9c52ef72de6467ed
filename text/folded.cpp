/*
 * Reduces a UTF-8 name to the form that matching compares. Blanks before the first character are
 * dropped. Blanks after the last character are held in `blanks` and never written. Blanks between
 * characters keep their own bytes. Each decoded character goes through LowerCase before it is
 * encoded again.
 */
#include "text/folded.h"

#include "text/utf8.h"

#include <algorithm>
#include <array>

namespace text {
namespace {

// The blanks that surround a name: ASCII's and Unicode's spaces.
constexpr std::array<char32_t, 25> Blanks = {
    U'\t',     U'\n',     U'\v',     U'\f',     U'\r',     U' ',      U'\u0085',
    U'\u00A0', U'\u1680', U'\u2000', U'\u2001', U'\u2002', U'\u2003', U'\u2004',
    U'\u2005', U'\u2006', U'\u2007', U'\u2008', U'\u2009', U'\u200A', U'\u2028',
    U'\u2029', U'\u202F', U'\u205F', U'\u3000',
};

bool IsBlank(char32_t c) {
    return std::find(Blanks.begin(), Blanks.end(), c) != Blanks.end();
}

// Capital letters sit a fixed distance above their small ones. Latin, Latin-1 (skipping U+00D7),
// Greek and the main Cyrillic block are 0x20 away, so U+0410 becomes U+0430. U+0400 to U+040F are
// 0x50 away, so U+0401 becomes U+0451.
char32_t LowerCase(char32_t c) {
    if ((c >= U'A' && c <= U'Z') || (c >= U'\u00C0' && c <= U'\u00DE' && c != U'\u00D7') ||
        (c >= U'\u0391' && c <= U'\u03AB' && c != U'\u03A2') || (c >= U'\u0410' && c <= U'\u042F'))
        return c + 0x20;
    if (c >= U'\u0400' && c <= U'\u040F')
        return c + 0x50;
    return c;
}

} // namespace

std::string Folded(std::string_view utf8) {
    std::string folded;
    std::string blanks; // held back until a character follows them
    folded.reserve(utf8.size());
    while (!utf8.empty()) {
        const DecodedCodePoint character = DecodeUtf8(utf8);
        const std::string_view bytes = utf8.substr(0, character.size);
        utf8.remove_prefix(character.size);
        if (IsBlank(character.codePoint)) {
            if (!folded.empty())
                blanks += bytes;
            continue;
        }
        folded += blanks;
        blanks.clear();
        // Bytes that are no character are copied unchanged rather than dropped.
        if (character.codePoint == NoCodePoint)
            folded += bytes;
        else
            AppendUtf8(folded, LowerCase(character.codePoint));
    }
    return folded;
}

} // namespace text
