/*
 * Builds the clipboard lines of one pipe from the calculator, each a caption cell and a value
 * cell, with the value flagged when it is a number. The dimensions go under the captions passed
 * in, while the section, length, count, alloy, area and mass take the list's column titles and
 * cell texts, so the lines match a copied list. Area and mass come from EvaluatePosition, grouped
 * as the list groups them.
 */
#include "estimate/list/calculation_table.h"

#include "alloys/alloy_catalogue.h"
#include "estimate/list/list_table.h"
#include "estimate/list/section_text.h"
#include "estimate/list/value_texts.h"

#include <string_view>

namespace estimate {
namespace {

constexpr std::string_view DensityStandard = "ГОСТ 4784-97";

// The inputs that the list has columns of.
bool HasListColumn(calc::PipeInput input) {
    // Length and count are left out of the dimension loop and added after it under the list's
    // titles, so neither is written twice.
    return input == calc::PipeInput::Length || input == calc::PipeInput::Count;
}

} // namespace

std::vector<ClipboardRow>
CalculationLines(const Position& position,
                 const std::array<std::string, calc::PipeInputCount>& captions) {
    std::vector<ClipboardRow> lines;
    const auto add = [&](std::string_view caption, std::string value, bool number) {
        lines.push_back({{std::string(caption), false}, {std::move(value), number}});
    };
    add(ColumnTitle(ListColumn::Section), SectionText(position), false);
    for (const calc::PipeInput input : calc::AllPipeInputs) {
        const std::string& caption = captions[static_cast<std::size_t>(input)];
        if (!caption.empty() && !HasListColumn(input))
            add(caption, position.input(input), true);
    }
    add(ColumnTitle(ListColumn::Length), position.input(calc::PipeInput::Length), true);
    add(ColumnTitle(ListColumn::Count), position.input(calc::PipeInput::Count), true);
    // An alloy index past the catalogue adds neither the alloy line nor its density line.
    if (position.alloy && *position.alloy < alloys::AlloyCount) {
        const alloys::Alloy& alloy = alloys::AlloyCatalogue[*position.alloy];
        add(ColumnTitle(ListColumn::Alloy), std::string(alloy.listText), false);
        add("Плотность, г/см³ (" + std::string(DensityStandard) + ")",
            std::string(alloy.densityText), true);
    }
    const PositionValues values = EvaluatePosition(position);
    if (!values.lateralAreaText.empty())
        add(ColumnTitle(ListColumn::Area), Grouped(SquareMetresText(values)), true);
    add(ColumnTitle(ListColumn::Mass), Grouped(values.massText), true);
    return lines;
}

} // namespace estimate
