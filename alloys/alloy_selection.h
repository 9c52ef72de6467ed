#pragma once

// What selecting a position of the alloy list does, apart from recomputing:
// the new density and the caption of the alloy label.

#include <string>
#include <string_view>

namespace alloys {

struct AlloySelection {
    double density;
    std::string caption; // "Сплав <item>, P=<density>"
};

// position is the list's selected position (-1 when nothing is selected) and
// itemText the text of the selected item. A position outside the catalogue
// keeps currentDensity; the caption is built in every case.
AlloySelection SelectAlloy(int position, std::string_view itemText, double currentDensity);

} // namespace alloys
