#include "ui/main/calculation_clipboard.h"

#include "estimate/calculation_table.h"
#include "ui/estimate/table_mime_data.h"

#include <vector>

namespace ui::main {

std::unique_ptr<QMimeData> CalculationMimeData(const CalculatorSnapshot& snapshot) {
    const std::vector<::estimate::ClipboardRow> lines =
        ::estimate::CalculationLines(snapshot.position, snapshot.captions);
    std::vector<::estimate::ClipboardRow> table(2);
    for (const ::estimate::ClipboardRow& line : lines) {
        table[0].push_back(line[0]);
        table[1].push_back(line[1]);
    }
    return estimate::TableMimeData(table, 1, ::estimate::TabSeparatedText(lines));
}

} // namespace ui::main
