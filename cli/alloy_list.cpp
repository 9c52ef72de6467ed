/*
 * Builds the --alloys listing by walking the catalogue in order, one line per alloy. Each line
 * starts with the alloy's catalogue position, counting from 0. Its list text, both designations
 * and its density text follow, each after a tab.
 */
#include "cli/alloy_list.h"

#include "alloys/alloy_catalogue.h"
#include "alloys/alloy_lookup.h"
#include "calc/count_text.h"

namespace cli {

std::string AlloyListText() {
    std::string text;
    for (std::size_t position = 0; position < alloys::AlloyCount; ++position) {
        const alloys::Alloy& alloy = alloys::AlloyCatalogue[position];
        // When a grade has only one designation, the second is empty, so the line gets two tabs in
        // a row there.
        const alloys::Designations designations = alloys::AlloyDesignations(position);
        text += calc::TextFromCount(position);
        for (const std::string_view field :
             {alloy.listText, designations.first, designations.second, alloy.densityText}) {
            text += '\t';
            text += field;
        }
        text += '\n';
    }
    return text;
}

} // namespace cli
