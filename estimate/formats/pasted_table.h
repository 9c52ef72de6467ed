#pragma once

// A table pasted from a spreadsheet: the tab-separated text that LibreOffice
// Calc and Excel put on the clipboard, read back into cells.

#include <string>
#include <string_view>
#include <vector>

namespace estimate {

using PastedRow = std::vector<std::string>;

// Lines end in LF or CRLF, cells are parted by tabs; a cell in double quotes
// may hold tabs, line breaks and doubled quotes. The line end after the last
// line adds no row, and neither does a line of the offer's totals that the
// list window copies under the list ("Итого без НДС" and its amount).
std::vector<PastedRow> ReadPastedTable(std::string_view text);

// A pasted number as the list keeps it: blanks that group thousands (space,
// no-break and thin spaces) are dropped and a decimal point reads as the
// comma; the number then takes calc's text. A text that is no number stays
// as it is, for the row to say why.
std::string PastedNumberText(std::string_view text);

} // namespace estimate
