/*
 * Texts about a list row beyond its position: why it is no pipe, and the name shown for its alloy.
 */
#include "estimate/list_row.h"

#include "alloys/alloy_catalogue.h"
#include "estimate/mass_order.h"

namespace estimate {

// Checks run in a fixed order: shape, unknown alloy, mass order, then the position's own fault.
// Only the first that applies is reported, so a row with several faults names one.
std::string RowFaultText(const ListRow& row, const PositionValues& values) {
    if (!row.position.shape) {
        return row.unknownShape.empty() ? "Не задана форма сечения"
                                        : "Неизвестная форма сечения «" + row.unknownShape + "»";
    }
    if (!row.position.alloy && !row.unknownAlloy.empty())
        return "Неизвестный сплав «" + row.unknownAlloy + "»";
    // A wanted mass is checked only while the count is empty, so a typed count takes precedence
    // over it.
    if (!row.wantedMass.empty() && row.position.input(calc::PipeInput::Count).empty())
        return MassOrderFaultText(OrderByMass(row.position, row.wantedMass), row.wantedMass);
    return PositionFaultText(row.position, values);
}

std::string AlloyText(const ListRow& row) {
    const std::optional<std::size_t> alloy = row.position.alloy;
    // An index outside the catalogue falls back to the unknown text, which may be empty.
    if (alloy && *alloy < alloys::AlloyCount)
        return std::string(alloys::AlloyCatalogue[*alloy].listText);
    return row.unknownAlloy;
}

} // namespace estimate
