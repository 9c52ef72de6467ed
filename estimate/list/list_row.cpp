/*
 * Says why a row is no pipe, and gives back a row's alloy and price unit as shown, falling back to
 * the file's unrecognised text.
 */
#include "estimate/list/list_row.h"

#include "alloys/alloy_catalogue.h"
#include "alloys/alloy_lookup.h"
#include "calc/shape_names.h"
#include "estimate/list/mass_order.h"

namespace estimate {

// The first match wins: no shape, an unknown alloy, a wanted mass with no count, an unknown price
// unit where the values lack a basis, and then the position's own fault.
std::string RowFaultText(const ListRow& row, const PositionValues& values) {
    if (!row.position.shape) {
        return row.unknownShape.empty() ? std::string(calc::NoShapeText)
                                        : calc::UnknownShapeText(row.unknownShape);
    }
    if (!row.position.alloy && !row.unknownAlloy.empty())
        return alloys::UnknownAlloyText(row.unknownAlloy);
    // A typed count answers the wanted mass, so only an empty count reports why the mass gave
    // none.
    if (!row.wantedMass.empty() && row.position.input(calc::PipeInput::Count).empty())
        return MassOrderFaultText(OrderByMass(row.position, row.wantedMass), row.wantedMass);
    if (values.fault == PositionFault::NoPriceBasis && !row.unknownPriceBasis.empty())
        return "Цена за «" + row.unknownPriceBasis + "»: нет такой единицы, есть кг, т, м и шт";
    return PositionFaultText(row.position, values);
}

std::string AlloyText(const ListRow& row) {
    const std::optional<std::size_t> alloy = row.position.alloy;
    if (alloy && *alloy < alloys::AlloyCount)
        return std::string(alloys::AlloyCatalogue[*alloy].listText);
    return row.unknownAlloy;
}

std::string PriceBasisUnitText(const ListRow& row) {
    const std::optional<PriceBasis> basis = row.position.priceBasis;
    return basis ? std::string(PriceBasisUnit(*basis)) : row.unknownPriceBasis;
}

} // namespace estimate
