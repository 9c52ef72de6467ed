#pragma once

// The list as a table of texts, made once here for every face that shows it:
// the list window, the rows it copies to the clipboard, and the sheet. Each
// face picks its columns; a column has one title and one text on all of them.

#include "estimate/list/position_list.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace estimate {

enum class ListColumn : std::uint8_t {
    Number,         // №
    Name,           // Позиция
    Section,        // Сечение: "Ø20×2"
    Alloy,          // Сплав
    Length,         // Длина, мм
    Count,          // Кол-во, шт
    TotalMetres,    // Длина всего, м: all pipes
    Area,           // S бок, м²: all pipes
    Mass,           // Масса, кг: all pipes
    MassPerMetre,   // Масса 1 м, кг
    MetresPerTonne, // Метров в тонне
    Decimals,       // Знаков: the decimals the row is rounded to
    Price,          // Цена, руб: per the price basis
    PriceBasis,     // Цена за: кг, т, м or шт
    Coating,        // Покрытие, руб/м²
    Cost,           // Стоимость, руб
    LateralArea,    // S бок, мм²: all pipes, as the calculator window shows it
};
inline constexpr std::size_t ListColumnCount = 17;

std::string_view ColumnTitle(ListColumn column);

// What the column holds, in a sentence: the header's tool-tip.
std::string_view ColumnDescription(ListColumn column);

// Columns of numbers: they stand to the right, and a spreadsheet takes them
// as numbers.
bool IsNumberColumn(ListColumn column);

// The text of a position's cell. The values of a row that is no pipe are
// empty, and so is the lateral area of a given-area profile, which has none.
// Computed values and money have their thousands grouped (value_texts.h),
// and a mass, a mass of one metre and the metres in a tonne keep at least
// two significant digits. The price basis is its unit ("т").
std::string CellText(const PositionList& list, std::size_t row, ListColumn column);

// The rows in the order of the column's cells, ascending or descending: as
// numbers in a column of numbers, as texts in the others. Rows with an empty
// cell come last either way, and equal cells keep their order.
std::vector<std::size_t> SortedRows(const PositionList& list, ListColumn column, bool descending);

// The totals in the columns of values, and "Итого, позиций: …" in the name's.
std::string TotalsCellText(const PositionList& list, ListColumn column);

// Why an edited cell's text cannot be taken, in Russian; nothing when it can.
// A number may have a decimal point ("385.5"); an empty one is taken, and the
// row then says what is missing.
std::optional<std::string> EditRefusal(const Position& position, ListColumn column,
                                       std::string_view text);

// A length or an amount typed with a comma (or point) before exactly three
// digits, which may have meant thousands ("1,200"), and what it was read
// as: "«1,200» прочитано как 1,2: запятая отделяет дробную часть, не
// тысячи"; empty for any other text and column. Typed numbers are read as
// pasted ones are (PastedNumberText): blanks between thousands are dropped.
std::string DecimalCommaNote(ListColumn column, std::string_view text);

// How the totals are made, for the totals row's tool-tip and the sheet.
std::string TotalsRuleText(const PositionList& list);

} // namespace estimate
