/*
 * Puts the calculation on the clipboard as a two-row table for spreadsheets, with the captions as
 * header, and as plain text made from the caption and value lines.
 */
#include "ui/main/calculation_clipboard.h"

#include "estimate/list/calculation_table.h"
#include "ui/estimate/table_mime_data.h"
#include "ui/sheet/list_core.h"

#include <vector>

namespace ui::main {

std::unique_ptr<QMimeData> CalculationMimeData(const CalculatorSnapshot& snapshot) {
    const std::vector<core::ClipboardRow> lines =
        core::CalculationLines(snapshot.position, snapshot.captions);
    // Each caption and value line becomes a column: row 0 collects the captions and row 1 the
    // values, so three lines give a table of two rows and three columns.
    std::vector<core::ClipboardRow> table(2);
    for (const core::ClipboardRow& line : lines) {
        table[0].push_back(line[0]);
        table[1].push_back(line[1]);
    }
    return estimate::TableMimeData(table, 1, core::TabSeparatedText(lines));
}

} // namespace ui::main
