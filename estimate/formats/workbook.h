#pragma once

// A spreadsheet as the core makes it, before any file format: sheets of
// cells, each a text, a number with the decimals it is shown with, or a
// formula with the value this program computed for it; and how a sheet is
// laid out and printed. A writer lays it into a file (xlsx/), so that every
// face that writes a workbook writes the same one, and the numbers in it are
// the ones every other face shows.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace estimate {

// How a cell stands out; the writer gives each a font and a border.
enum class CellLook : std::uint8_t {
    Plain,
    Title,       // the sheet's heading
    Line,        // a line of text alone on its row, running on to the right
    ColumnTitle, // the table's header row
    Total,       // the totals under a table
    Strong,      // the amount a customer pays
};

struct WorkbookCell {
    enum class Kind : std::uint8_t { Empty, Text, Number, Formula };
    Kind kind = Kind::Empty;
    // As this program shows it: a number with its thousands grouped.
    std::string text;
    // Formula: in the file format's own syntax, without the "=": "SUM(O8:O19)".
    std::string formula;
    // Number, Formula: the value, a formula's as this program computes it,
    // so that a viewer that does not recalculate shows the same figure.
    double value = 0.0;
    // Number, Formula: shown with this many decimals and the thousands
    // grouped, or in exponent notation with this many decimals of its
    // mantissa ("1,5E+16"), as this program writes the largest and the
    // smallest values.
    int decimals = 0;
    bool exponent = false;
    CellLook look = CellLook::Plain;
};

using WorkbookRow = std::vector<WorkbookCell>;

struct WorkbookSheet {
    std::string name;
    std::vector<WorkbookRow> rows;
    // The width of each column in characters, enough for its cells.
    std::vector<double> columnWidths;
    // The lines each row needs, where a text breaks or wraps onto more than
    // one: a viewer does not grow a row for them by itself.
    std::vector<std::size_t> rowLines;
    // The row of the table's column titles: the rows above it and it stay
    // in view while scrolling, and it is repeated on every printed page.
    std::optional<std::size_t> titleRow;
};

struct Workbook {
    std::vector<WorkbookSheet> sheets;
    // When it was made, in seconds since 1970 UTC; the file records it.
    std::int64_t created = 0;
};

// The longest text a spreadsheet's cell holds, in characters.
inline constexpr std::size_t MaxCellCharacters = 32767;

// A text cell; empty text is an empty cell. A text longer than a cell holds
// is cut, with "…" where it was cut, and a control character other than a
// tab or a line end becomes U+FFFD, as the CSV export writes it.
WorkbookCell TextCell(std::string_view text, CellLook look = CellLook::Plain);

// A number cell from a number text as the faces show it ("20 898,60",
// "0,305", "1,5E+16"): the value it reads as and its decimals, so that the
// cell shows the same digits. An empty text is an empty cell, and a text that
// is no number stays a text cell.
WorkbookCell NumberCell(std::string_view shown, CellLook look = CellLook::Plain);

// A formula with the value this program gives it, shown as `shown` is.
WorkbookCell FormulaCell(std::string formula, std::string_view shown,
                         CellLook look = CellLook::Plain);

// The number format of a text cell: typed into, it stays a text.
inline constexpr std::string_view TextFormat = "@";

// A cell's number format in the file format's own syntax, which a viewer
// shows in its language: "#,##0.00" is "20 898,60" in a Russian one,
// "0.0E+00" "1,5E+16". Empty for an empty cell.
std::string NumberFormatOf(const WorkbookCell& cell);

// "O12": the cell's name in formulas; rows and columns from 0.
std::string CellName(std::size_t row, std::size_t column);

// Sets each column's width from its cells' texts as shown: the longest, up to
// a width at which names wrap; and the lines of each row that a wrapped or
// broken text takes. Titles and lines, which stand alone on their rows,
// widen nothing.
void FitColumns(WorkbookSheet& sheet);

} // namespace estimate
