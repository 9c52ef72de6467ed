/*
 * Applies a typed cell text to a list row and words why a text is refused, and builds the
 * undo-menu names and status messages the list shows. EditedRow returns the changed row, or
 * nothing. CellRefusal answers first for a column that is not edited and for an unknown alloy,
 * lets an empty basis through, and otherwise defers to EditRefusal. The remaining functions only
 * join fixed Russian words with a column title, a file name or a count.
 */
#include "estimate/list/list_edit.h"

#include "alloys/alloy_catalogue.h"
#include "alloys/alloy_lookup.h"
#include "calc/count_text.h"
#include "calc/number_text.h"
#include "estimate/formats/pasted_table.h"
#include "estimate/list/section_text.h"

namespace estimate {

// The computed columns (number, metres, both areas, mass, mass per metre, metres per tonne, cost)
// fall to default and are refused.
bool IsEditableColumn(ListColumn column) {
    switch (column) {
    case ListColumn::Name:
    case ListColumn::Section:
    case ListColumn::Alloy:
    case ListColumn::Length:
    case ListColumn::Count:
    case ListColumn::Decimals:
    case ListColumn::Price:
    case ListColumn::PriceBasis:
    case ListColumn::Coating:
        return true;
    default:
        return false;
    }
}

ListRow WithAlloy(ListRow row, std::optional<std::size_t> alloy) {
    // The unknown text is cleared with any choice, including none, so RowFaultText stops reporting
    // it and AlloyText stops showing it.
    row.unknownAlloy.clear();
    row.position.alloy = alloy;
    return row;
}

ListRow WithPriceBasis(ListRow row, std::optional<PriceBasis> basis) {
    row.unknownPriceBasis.clear();
    // No basis means a price per kilogram, and the file's unknown unit text is dropped for the
    // same reason as the alloy's.
    row.position.priceBasis = basis.value_or(PriceBasis::Kilogram);
    return row;
}

std::optional<ListRow> EditedRow(ListRow row, ListColumn column, std::string_view text) {
    Position& position = row.position;
    // A length, count or amount keeps the number as read: "1,200" shows as 1,2.
    const auto typedNumber = [&](std::string& into) { into = PastedNumberText(text); };
    switch (column) {
    case ListColumn::Name:
        position.name = text;
        return row;
    case ListColumn::Section:
        SetSectionFromEditText(position, text);
        return row;
    case ListColumn::Alloy: {
        // An empty text means no alloy and is accepted rather than refused.
        if (text.empty())
            return WithAlloy(std::move(row), std::nullopt);
        const std::optional<std::size_t> alloy = alloys::FindAlloy(text);
        // An alloy the catalogue lacks leaves the row as it was, and the caller gets nothing.
        if (!alloy)
            return std::nullopt;
        return WithAlloy(std::move(row), alloy);
    }
    case ListColumn::Length:
        typedNumber(position.input(calc::PipeInput::Length));
        return row;
    case ListColumn::Count:
        row.wantedMass.clear(); // the count typed answers it
        typedNumber(position.input(calc::PipeInput::Count));
        return row;
    case ListColumn::Decimals:
        position.decimals = text;
        calc::MakeDecimalComma(position.decimals);
        return row;
    case ListColumn::Price:
        typedNumber(position.price);
        return row;
    case ListColumn::PriceBasis: {
        if (text.empty())
            return WithPriceBasis(std::move(row), std::nullopt);
        const std::optional<PriceBasis> basis = PriceBasisFromText(text);
        if (!basis)
            return std::nullopt;
        return WithPriceBasis(std::move(row), basis);
    }
    case ListColumn::Coating:
        typedNumber(position.coatingPerSquareMetre);
        return row;
    // Computed columns take no text.
    default:
        return std::nullopt;
    }
}

std::optional<std::string> CellRefusal(const ListRow& row, ListColumn column,
                                       std::string_view text) {
    if (!IsEditableColumn(column))
        return "«" + std::string(ColumnTitle(column)) + "» вычисляется и не правится";
    if (column == ListColumn::Alloy && !text.empty() && !alloys::FindAlloy(text))
        return alloys::UnknownAlloyText(text);
    // This is checked before EditRefusal, whose price basis case accepts only a text that
    // PriceBasisFromText reads.
    if (column == ListColumn::PriceBasis && text.empty())
        return std::nullopt; // a price per kg
    return EditRefusal(row.position, column, text);
}

std::string EditName(ListColumn column) {
    return "изменение: " + std::string(ColumnTitle(column));
}

std::string SortName(std::string_view columnTitle) {
    return "сортировку: " + std::string(columnTitle);
}

std::string ImportName(std::string_view file) {
    return "импорт " + std::string(file);
}

std::string OpeningName(std::string_view file) {
    return "открытие " + std::string(file);
}

// The row is a zero-based index shown counting from one: row 2 gives "позиция 3".
std::string AddedText(std::size_t row) {
    return "Добавлено в смету: позиция " + calc::TextFromCount(row + 1);
}

std::string ImportedText(std::string_view file, std::string_view summary) {
    return "Из " + std::string(file) + ": " + std::string(summary);
}

std::string NotReadText(std::string_view file, std::string_view why) {
    return "Файл " + std::string(file) + " не прочитан: " + std::string(why);
}

std::string OpenedText(std::string_view file) {
    return "Открыт файл " + std::string(file);
}

} // namespace estimate
