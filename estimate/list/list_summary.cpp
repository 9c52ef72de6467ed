/*
 * Builds the two hand-made exports of a list: a clipboard table of the window's columns and a chat
 * text. Both read cells through CellText and totals through TotalsCellText and OfferLines, so they
 * show the window's texts. The offer's total lines join the table only when the copy covers every
 * row.
 */
#include "estimate/list/list_summary.h"

#include "estimate/list/list_table.h"

#include <string_view>

namespace estimate {
namespace {

// The window's columns: from № to the cost.
constexpr std::size_t WindowColumns = static_cast<std::size_t>(ListColumn::Cost) + 1;

// An empty text adds nothing, neither separator nor unit, and the separator goes only between
// parts: length "6000" and count "10" give "6000 мм × 10 шт", and an empty length gives just "10
// шт".
void Append(std::string& line, std::string_view separator, std::string_view text,
            std::string_view unit = {}) {
    if (text.empty())
        return;
    if (!line.empty())
        line += separator;
    line += text;
    line += unit;
}

std::string RowLine(const PositionList& list, std::size_t row, const Offer& offer) {
    std::string line = CellText(list, row, ListColumn::Number) + ". ";
    const std::string& name = list.row(row).position.name;
    if (!name.empty())
        line += name + ": ";
    std::string pipe;
    Append(pipe, ", ", CellText(list, row, ListColumn::Section));
    Append(pipe, ", ", CellText(list, row, ListColumn::Alloy));
    std::string pieces;
    Append(pieces, "", CellText(list, row, ListColumn::Length), " мм");
    Append(pieces, " × ", CellText(list, row, ListColumn::Count), " шт");
    Append(pipe, ", ", pieces);
    // A row with invalid values ends at its fault after a dash, with no mass and no cost.
    if (!list.values(row).valid()) {
        Append(pipe, " — ", list.faultText(row));
        return line + pipe;
    }
    Append(pipe, ", ", CellText(list, row, ListColumn::Mass), " кг");
    Append(pipe, ", ", OfferCostText(list, row, offer), " руб");
    return line + pipe;
}

} // namespace

std::vector<ClipboardRow> CopiedRows(const PositionList& list, const Offer& offer,
                                     std::span<const std::size_t> at) {
    // Row 0 holds the column titles, and none of them is flagged as a number.
    std::vector<ClipboardRow> rows(1);
    for (std::size_t column = 0; column < WindowColumns; ++column)
        rows[0].push_back({std::string(ColumnTitle(static_cast<ListColumn>(column))), false});
    for (const std::size_t row : at) {
        ClipboardRow& cells = rows.emplace_back();
        for (std::size_t column = 0; column < WindowColumns; ++column) {
            const auto listColumn = static_cast<ListColumn>(column);
            cells.push_back({CellText(list, row, listColumn), IsNumberColumn(listColumn)});
        }
    }
    // As many indices as there are rows counts as the whole list; an empty selection never gets
    // the totals.
    if (!at.empty() && at.size() == list.size()) {
        for (const OfferLine& line : OfferLines(list, offer)) {
            // Each total line is a full-width row of default cells, with only the name and cost
            // cells set.
            ClipboardRow& cells = rows.emplace_back(WindowColumns);
            cells[static_cast<std::size_t>(ListColumn::Name)] = {line.label, false};
            cells[static_cast<std::size_t>(ListColumn::Cost)] = {line.amount, true};
        }
    }
    return rows;
}

std::string ListSummaryText(const PositionList& list, const Offer& offer) {
    std::string title = "Смета";
    if (!offer.number.empty())
        title += " № " + offer.number;
    if (!offer.date.empty())
        title += " от " + offer.date;
    std::string text = title + "\n";
    if (!offer.customer.empty())
        text += "Заказчик: " + offer.customer + "\n";
    text += "\n";
    for (std::size_t row = 0; row < list.size(); ++row)
        text += RowLine(list, row, offer) + "\n";
    // The count line is always written; the mass line is written only when the list has a mass
    // total.
    text += "\n" + TotalsCellText(list, ListColumn::Name) + "\n";
    if (const std::string mass = TotalsCellText(list, ListColumn::Mass); !mass.empty())
        text += "Масса: " + mass + " кг\n";
    if (const std::vector<OfferLine> lines = OfferLines(list, offer); !lines.empty())
        text += OfferLinesText(lines, "\n") + "\n";
    return text;
}

} // namespace estimate
