#pragma once

// The 82 alloy grades of the alloy list with their densities (GOST 4784-97).
// The list position is an entry's only key, and the settings file stores it,
// so the order of the table is part of the stored format.

#include <array>
#include <cstddef>
#include <string_view>

namespace alloys {

struct Alloy {
    std::string_view listText;    // as the list shows it
    std::string_view densityText; // g/cm³, decimal comma
    double density;               // equals NumberFromText(densityText)
};

inline constexpr std::size_t AlloyCount = 82;

extern const std::array<Alloy, AlloyCount> AlloyCatalogue;

} // namespace alloys
