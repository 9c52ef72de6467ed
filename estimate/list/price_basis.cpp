/*
 * Maps each price basis to its two texts, the unit and the price's unit, through a table indexed
 * by the enum, and reads a basis back from a file's text. Reading tries an exact match on either
 * text first, and folds the text only when that fails. An empty text, or one that folds to
 * nothing, is a price per kilogram.
 */
#include "estimate/list/price_basis.h"

#include "text/folded.h"

#include <string>

namespace estimate {
namespace {

struct BasisNames {
    std::string_view unit;
    std::string_view text;
};

// In the order of PriceBasis.
constexpr std::array<BasisNames, PriceBasisCount> Names = {{
    {"кг", "руб/кг"},
    {"т", "руб/т"},
    {"м", "руб/м"},
    {"шт", "руб/шт"},
}};

// Compares the whole text with both names of each basis, in enum order, without trimming or
// changing case.
std::optional<PriceBasis> Exactly(std::string_view text) {
    for (const PriceBasis basis : AllPriceBases) {
        const BasisNames& names = Names[static_cast<std::size_t>(basis)];
        if (text == names.unit || text == names.text)
            return basis;
    }
    return std::nullopt;
}

} // namespace

std::string_view PriceBasisUnit(PriceBasis basis) {
    return Names[static_cast<std::size_t>(basis)].unit;
}

std::string_view PriceBasisText(PriceBasis basis) {
    return Names[static_cast<std::size_t>(basis)].text;
}

// Most files write a unit exactly so, and need not be folded.
std::optional<PriceBasis> PriceBasisFromText(std::string_view text) {
    if (text.empty())
        return PriceBasis::Kilogram;
    if (const std::optional<PriceBasis> basis = Exactly(text))
        return basis;
    const std::string folded = text::Folded(text);
    // A text that folds to nothing is taken as an empty one, so it is a kilogram basis too.
    if (folded.empty())
        return PriceBasis::Kilogram;
    // If folding changed nothing, the exact match has already failed, so a second lookup is
    // skipped.
    return folded == text ? std::nullopt : Exactly(folded);
}

} // namespace estimate
