/*
 * Turns a selected list position into the density to compute with and the caption of the alloy
 * label, taking the density from the alloy catalogue only when the position lies in it.
 */
#include "alloys/alloy_selection.h"

#include "alloys/alloy_catalogue.h"
#include "calc/number_text.h"

#include <utility>

namespace alloys {

AlloySelection SelectAlloy(int position, std::string_view itemText, double currentDensity) {
    // Both -1 (nothing selected) and any position at or past AlloyCount keep currentDensity.
    const bool inCatalogue = position >= 0 && static_cast<std::size_t>(position) < AlloyCount;
    const double density =
        inCatalogue ? AlloyCatalogue[static_cast<std::size_t>(position)].density : currentDensity;

    std::string caption = "Сплав ";
    caption += itemText;
    caption += ", P=";
    // The caption shows the density actually returned, so a selection outside the catalogue shows
    // the kept density.
    caption += calc::TextFromNumber(density);
    return {density, std::move(caption)};
}

} // namespace alloys
