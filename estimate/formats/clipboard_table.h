#pragma once

// Rows of cells as the clipboard carries them to a spreadsheet or a text:
// tab-separated text, and an HTML table whose number cells also carry their
// value for LibreOffice Calc (sdval, sdnum) and Excel (x:num), which take it
// as the cell's number whatever their own language, while the cell shows the
// window's text with its decimal comma and grouped thousands; the values
// carry no group separator. Text cells are marked as text, so
// that a name like "0123" keeps its zero.

#include <string>
#include <vector>

namespace estimate {

struct ClipboardCell {
    std::string text; // UTF-8, as the window shows it
    bool number = false;
};
using ClipboardRow = std::vector<ClipboardCell>;

// Lines of cells joined by tabs, each line ending in a line feed; tabs and
// line breaks inside a cell become blanks.
std::string TabSeparatedText(const std::vector<ClipboardRow>& rows);

// A complete HTML document with one table; the first `headerRows` rows are
// header cells.
std::string HtmlTable(const std::vector<ClipboardRow>& rows, std::size_t headerRows);

} // namespace estimate
