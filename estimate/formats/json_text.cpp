/*
 * Appends JSON text to a caller's string: a string quoted with its escapes, or a number text with
 * its decimal comma made a point.
 */
#include "estimate/formats/json_text.h"

namespace estimate {

void AppendJsonString(std::string& out, std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += Hex[byte >> 4];
            out += Hex[byte & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

void AppendJsonNumber(std::string& out, std::string_view numberText) {
    if (numberText.empty()) {
        out += "null";
        return;
    }
    // Only the comma is replaced, so the text must already be a number's digits: "3,5" becomes
    // 3.5.
    for (const char c : numberText)
        out += c == ',' ? '.' : c;
}

} // namespace estimate
