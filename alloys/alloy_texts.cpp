/*
 * Builds the alloy texts the page shows from catalogue entries, using the stored list and density
 * texts as they stand, so densities keep their decimal comma.
 */
#include "alloys/alloy_texts.h"

#include "alloys/alloy_catalogue.h"

namespace alloys {

// Position must be below AlloyCount: operator[] does not check it.
std::string AlloyOptionText(std::size_t position) {
    const Alloy& alloy = AlloyCatalogue[position];
    return std::string(alloy.listText) + " — " + std::string(alloy.densityText) + " г/см³";
}

std::string ResultAlloyText(std::size_t position) {
    const Alloy& alloy = AlloyCatalogue[position];
    return "Сплав " + std::string(alloy.listText) + ", плотность " +
           std::string(alloy.densityText) + " г/см³";
}

std::string AlloySearchText(std::string_view search, bool anyShown,
                            std::optional<std::size_t> hiddenSelection) {
    std::string text;
    if (!anyShown)
        text = "Ни один сплав не подходит к «" + std::string(search) + "»";
    if (hiddenSelection) {
        const std::string_view name = AlloyCatalogue[*hiddenSelection].listText;
        // With nothing shown and the selection hidden, the two parts join as "Ни один сплав не
        // подходит к «x»; масса считается по сплаву N". With the selection hidden alone, the text
        // becomes "Поиск скрыл выбранный сплав N: масса считается по нему".
        text += text.empty() ? "Поиск скрыл выбранный сплав " : "; масса считается по сплаву ";
        text += name;
        if (anyShown)
            text += ": масса считается по нему";
    }
    return text;
}

} // namespace alloys
