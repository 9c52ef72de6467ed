/*
 * Turns the texts the program shows into workbook cells and lays out a sheet. TextCell replaces
 * code points a file cannot hold and cuts the text to what a cell holds; NumberCell reads a shown
 * number, after Ungrouped, into its value, decimals and exponent flag, or falls back to a text
 * cell; FormulaCell puts a formula on such a number. NumberFormatOf derives a format from those
 * decimals, and CellName names cells for formulas. FitColumns runs on a finished sheet: it sets
 * the column widths first, then the row line counts that depend on them.
 */
#include "estimate/formats/workbook.h"

#include "calc/count_text.h"
#include "calc/number_text.h"
#include "estimate/list/value_texts.h"
#include "text/utf8.h"

#include <algorithm>

namespace estimate {
namespace {

constexpr char32_t Replacement = U'\uFFFD';
constexpr std::string_view Ellipsis = "…";

// Characters a spreadsheet file cannot hold: control characters other than
// a tab and the line ends, the two non-characters XML refuses, and bytes
// that are no UTF-8.
bool Unwritable(char32_t c) {
    return c == text::NoCodePoint || (c < 0x20 && c != '\t' && c != '\n' && c != '\r') ||
           c == 0x7F || c == 0xFFFE || c == 0xFFFF;
}

// Names wrap from this width on; numbers are never wider.
constexpr double WidestColumn = 40.0;
constexpr double NarrowestColumn = 4.0;
// Room for the cell's margins and a bold font.
constexpr double ColumnMargin = 2.0;

// Counts code points, not bytes, so a two-byte Cyrillic letter counts as one.
std::size_t Characters(std::string_view text) {
    std::size_t count = 0;
    while (!text.empty()) {
        text.remove_prefix(text::DecodeUtf8(text).size);
        ++count;
    }
    return count;
}

// The lines of a cell's text as shown, each as wide as its characters.
std::vector<std::size_t> LineWidths(const WorkbookCell& cell) {
    std::vector<std::size_t> widths;
    std::string_view shown = cell.text;
    while (!shown.empty()) {
        // With no line break, find gives npos and the line is the whole rest.
        const std::size_t end = std::min(shown.find('\n'), shown.size());
        widths.push_back(Characters(shown.substr(0, end)));
        // The min keeps the removal in range on the last line; a text ending in a line break adds
        // no empty line after it.
        shown.remove_prefix(std::min(end + 1, shown.size()));
    }
    return widths;
}

bool StandsAlone(const WorkbookCell& cell) {
    return cell.look == CellLook::Title || cell.look == CellLook::Line;
}

// The digits after a number text's comma, of its mantissa where it has an
// exponent.
int DecimalsOf(std::string_view number) {
    // Only the mantissa counts: "1,5E+16" is cut to "1,5", giving 1 decimal.
    number = number.substr(0, number.find('E'));
    const std::size_t comma = number.find(',');
    return comma == std::string_view::npos ? 0 : static_cast<int>(number.size() - comma - 1);
}

} // namespace

WorkbookCell TextCell(std::string_view text, CellLook look) {
    WorkbookCell cell;
    cell.look = look;
    if (text.empty())
        return cell;
    cell.kind = WorkbookCell::Kind::Text;
    // Room for the ellipsis, where the text does not fit.
    const std::size_t kept =
        Characters(text) > MaxCellCharacters ? MaxCellCharacters - 1 : MaxCellCharacters;
    for (std::size_t characters = 0; !text.empty(); ++characters) {
        if (characters == kept) {
            cell.text += Ellipsis;
            break;
        }
        const text::DecodedCodePoint decoded = text::DecodeUtf8(text);
        // An unwritable code point becomes U+FFFD; every other one keeps its original bytes.
        if (Unwritable(decoded.codePoint))
            text::AppendUtf8(cell.text, Replacement);
        else
            cell.text.append(text.substr(0, decoded.size));
        text.remove_prefix(decoded.size);
    }
    return cell;
}

WorkbookCell NumberCell(std::string_view shown, CellLook look) {
    const std::string number = Ungrouped(shown);
    const std::optional<double> value = calc::NumberFromText(number);
    if (!value)
        return TextCell(shown, look);
    WorkbookCell cell;
    cell.kind = WorkbookCell::Kind::Number;
    // The text keeps its grouping as shown, while the value and decimals come from the ungrouped
    // text.
    cell.text = shown;
    cell.value = *value;
    cell.decimals = DecimalsOf(number);
    cell.exponent = number.find('E') != std::string::npos;
    cell.look = look;
    return cell;
}

WorkbookCell FormulaCell(std::string formula, std::string_view shown, CellLook look) {
    WorkbookCell cell = NumberCell(shown, look);
    // A formula is kept only over a shown number; otherwise it is dropped and the cell stays a
    // text or empty cell.
    if (cell.kind == WorkbookCell::Kind::Number) {
        cell.kind = WorkbookCell::Kind::Formula;
        cell.formula = std::move(formula);
    }
    return cell;
}

std::string NumberFormatOf(const WorkbookCell& cell) {
    switch (cell.kind) {
    case WorkbookCell::Kind::Empty:
        return {};
    case WorkbookCell::Kind::Text:
        return std::string(TextFormat);
    case WorkbookCell::Kind::Number:
    case WorkbookCell::Kind::Formula:
        break;
    }
    const auto decimals = static_cast<std::size_t>(std::max(cell.decimals, 0));
    const std::string fraction = decimals > 0 ? "." + std::string(decimals, '0') : "";
    // For example, 2 decimals give "#,##0.00", and 1 decimal with an exponent gives "0.0E+00".
    return cell.exponent ? "0" + fraction + "E+00" : "#,##0" + fraction;
}

std::string CellName(std::size_t row, std::size_t column) {
    constexpr std::size_t Letters = 26;
    std::string letters;
    // Letters in base 26 with no zero: column 0 gives "A", column 25 "Z", and column 26 gives rest
    // 27, which is "AA".
    for (std::size_t rest = column + 1; rest > 0; rest = (rest - 1) / Letters)
        letters.insert(letters.begin(), static_cast<char>('A' + (rest - 1) % Letters));
    return letters + calc::TextFromCount(row + 1);
}

void FitColumns(WorkbookSheet& sheet) {
    std::vector<double> widths;
    for (const WorkbookRow& row : sheet.rows) {
        // Each column starts at the narrowest width and only grows.
        if (widths.size() < row.size())
            widths.resize(row.size(), NarrowestColumn);
        for (std::size_t column = 0; column < row.size(); ++column) {
            if (StandsAlone(row[column]))
                continue;
            for (const std::size_t line : LineWidths(row[column])) {
                const double width = static_cast<double>(line) + ColumnMargin;
                // The clamp never narrows a column and caps it at 40: a 10-character line makes it
                // 12.
                widths[column] = std::clamp(width, widths[column], WidestColumn);
            }
        }
    }
    // This needs a second pass, because wrapping depends on the final widths.
    std::vector<std::size_t> lines(sheet.rows.size(), 1);
    for (std::size_t row = 0; row < sheet.rows.size(); ++row) {
        for (std::size_t column = 0; column < sheet.rows[row].size(); ++column) {
            const WorkbookCell& cell = sheet.rows[row][column];
            if (StandsAlone(cell) || cell.kind != WorkbookCell::Kind::Text)
                continue;
            const auto room = static_cast<std::size_t>(widths[column] - ColumnMargin);
            std::size_t wrapped = 0;
            for (const std::size_t line : LineWidths(cell))
                wrapped += std::max<std::size_t>(1, (line + room - 1) / room);
            lines[row] = std::max(lines[row], wrapped);
        }
    }
    sheet.columnWidths = std::move(widths);
    sheet.rowLines = std::move(lines);
}

} // namespace estimate
