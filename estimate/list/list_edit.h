#pragma once

// How the list is changed by hand, for every face that edits it (the list
// window and the browser's list): which cells take a typed text and what the
// row becomes, the names of the changes in the undo menu, and what is said
// of an addition or an import.

#include "estimate/list/list_row.h"
#include "estimate/list/list_table.h"
#include "estimate/list/price_basis.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace estimate {

// The columns whose cells the user edits: the name, section, alloy, length,
// count, decimals, price, its basis and the coating's price.
bool IsEditableColumn(ListColumn column);

// The row with a cell's text as typed. A length, count, price or coating
// price reads as a pasted number ("385 000" is 385000, a point is the
// comma); the decimals take a point as the comma; the section reads as its
// cell shows it ("Ø20×2"). The alloy is named as the catalogue lists it and
// the basis by its unit, an empty text choosing no alloy or a price per kg.
// Nothing for a column that is not edited, an alloy the catalogue lacks or a
// text that names no basis.
std::optional<ListRow> EditedRow(ListRow row, ListColumn column, std::string_view text);

// The row with another alloy (nothing: none chosen) or basis of its price
// (nothing: per kg, as a file without one).
ListRow WithAlloy(ListRow row, std::optional<std::size_t> alloy);
ListRow WithPriceBasis(ListRow row, std::optional<PriceBasis> basis);

// Why a typed text cannot go into the cell, in Russian; nothing when it can.
// EditRefusal, and an alloy the catalogue lacks, and a column not edited.
std::optional<std::string> CellRefusal(const ListRow& row, ListColumn column,
                                       std::string_view text);

// The undo menu reads «Отменить добавление», «Отменить вставку»: the names
// are lower case, in the accusative.
inline constexpr std::string_view UndoPrefix = "Отменить";
inline constexpr std::string_view RedoPrefix = "Повторить";
inline constexpr std::string_view AdditionName = "добавление";
inline constexpr std::string_view DuplicationName = "дублирование";
inline constexpr std::string_view PasteName = "вставку";
inline constexpr std::string_view RemovalName = "удаление";
inline constexpr std::string_view MoveName = "перемещение";
inline constexpr std::string_view ClearingName = "очистку";
inline constexpr std::string_view OfferChangeName = "реквизиты";
inline constexpr std::string_view NewListName = "новая смета";
std::string EditName(ListColumn column);            // "изменение: Длина, мм"
std::string SortName(std::string_view columnTitle); // "сортировку: Длина, мм"
std::string ImportName(std::string_view file);      // "импорт заказ.csv"
std::string OpeningName(std::string_view file);     // "открытие смета.json"

// What the calculator says when its pipe goes to the list, and when it
// cannot: "Добавлено в смету: позиция 3", "Не добавлено в смету: …".
std::string AddedText(std::size_t row);
inline constexpr std::string_view NotAddedPrefix = "Не добавлено в смету: ";
// The same in the list itself, where the list goes without saying.
inline constexpr std::string_view NotAddedHerePrefix = "Не добавлено: ";

// What a CSV import says: "Из заказ.csv: добавлено позиций: 12", and
// "Файл заказ.csv не прочитан: строка 3: …" where it read nothing.
std::string ImportedText(std::string_view file, std::string_view summary);
std::string NotReadText(std::string_view file, std::string_view why);
std::string OpenedText(std::string_view file); // "Открыт файл смета.json"

} // namespace estimate
