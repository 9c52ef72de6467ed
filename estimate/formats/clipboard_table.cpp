#include "estimate/formats/clipboard_table.h"

#include "estimate/list/value_texts.h"

#include <algorithm>

namespace estimate {
namespace {

// Markup's characters as references. In text a line break is one; in an
// attribute's value it stays a character.
enum class Place : bool { Text, Attribute };

std::string Escaped(const std::string& text, Place place = Place::Text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '\'':
            out += "&#39;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\n':
            out += place == Place::Text ? "<br>" : "&#10;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Calc reads sdval in the language that sdnum names: Russian reads the
// window's text, decimal comma and all, and shows it the Russian way.
constexpr std::string_view CalcNumberLanguage = "1049;";

// A text cell stays text, also where it looks like a number ("0123").
constexpr std::string_view TextCell = " sdnum=\"1049;0;@\" style=\"mso-number-format:'\\@'\"";

// Excel's x:num always has a decimal point.
std::string WithDecimalPoint(std::string text) {
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

} // namespace

std::string TabSeparatedText(const std::vector<ClipboardRow>& rows) {
    std::string out;
    for (const ClipboardRow& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0)
                out += '\t';
            std::string text = row[i].text;
            std::replace_if(
                text.begin(), text.end(),
                [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
            out += text;
        }
        out += '\n';
    }
    return out;
}

std::string HtmlTable(const std::vector<ClipboardRow>& rows, std::size_t headerRows) {
    std::string out = "<html xmlns:x=\"urn:schemas-microsoft-com:office:excel\">"
                      "<head><meta charset=\"utf-8\"></head><body><table>\n";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const char* const cell = r < headerRows ? "th" : "td";
        out += "<tr>";
        for (const ClipboardCell& item : rows[r]) {
            out += '<';
            out += cell;
            if (item.number && !item.text.empty()) {
                const std::string value = Ungrouped(item.text);
                out += " sdval=\"" + Escaped(value, Place::Attribute) + "\" sdnum=\"" +
                       std::string(CalcNumberLanguage) + "\" x:num=\"" +
                       Escaped(WithDecimalPoint(value), Place::Attribute) + '"';
            } else if (!item.number && !item.text.empty()) {
                out += TextCell;
            }
            out += '>' + Escaped(item.text) + "</" + cell + '>';
        }
        out += "</tr>\n";
    }
    out += "</table></body></html>\n";
    return out;
}

} // namespace estimate
