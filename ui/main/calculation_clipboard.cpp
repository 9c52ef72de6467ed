#include "ui/main/calculation_clipboard.h"

#include "alloys/alloy_catalogue.h"
#include "estimate/section_text.h"
#include "ui/estimate/table_mime_data.h"

#include <vector>

namespace ui::main {
namespace {

constexpr std::string_view DensityStandard = "ГОСТ 4784-97";

struct Item {
    std::string caption;
    std::string value;
    bool number;
};

std::vector<Item> Items(const CalculatorSnapshot& snapshot) {
    const ::estimate::Position& position = snapshot.position;
    std::vector<Item> items;
    items.push_back({"Сечение", ::estimate::SectionText(position), false});
    for (const calc::PipeInput input : calc::AllPipeInputs) {
        const std::string& caption = snapshot.captions[static_cast<std::size_t>(input)];
        if (!caption.empty())
            items.push_back({caption, position.input(input), true});
    }
    if (position.alloy && *position.alloy < alloys::AlloyCount) {
        const alloys::Alloy& alloy = alloys::AlloyCatalogue[*position.alloy];
        items.push_back({"Сплав", std::string(alloy.listText), false});
        items.push_back({"Плотность, г/см³ (" + std::string(DensityStandard) + ")",
                         std::string(alloy.densityText), true});
    }
    if (!snapshot.lateralArea.empty())
        items.push_back({snapshot.lateralAreaCaption, snapshot.lateralArea, true});
    items.push_back({snapshot.massCaption, snapshot.mass, true});
    return items;
}

} // namespace

std::unique_ptr<QMimeData> CalculationMimeData(const CalculatorSnapshot& snapshot) {
    const std::vector<Item> items = Items(snapshot);
    std::vector<::estimate::ClipboardRow> table(2);
    std::vector<::estimate::ClipboardRow> lines;
    for (const Item& item : items) {
        table[0].push_back({item.caption, false});
        table[1].push_back({item.value, item.number});
        lines.push_back({{item.caption, false}, {item.value, item.number}});
    }
    return estimate::TableMimeData(table, 1, ::estimate::TabSeparatedText(lines));
}

} // namespace ui::main
