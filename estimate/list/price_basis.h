#pragma once

// What a position's price is per, as suppliers quote it: a kilogram or a
// tonne of the metal, a metre of the pipes, or one pipe. The list's cells and
// its files write the unit ("т"), the editor offers the price's unit ("руб/т"),
// and a file may give either.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace estimate {

enum class PriceBasis : std::uint8_t { Kilogram, Tonne, Metre, Piece };
inline constexpr std::size_t PriceBasisCount = 4;
inline constexpr std::array<PriceBasis, PriceBasisCount> AllPriceBases = {
    PriceBasis::Kilogram, PriceBasis::Tonne, PriceBasis::Metre, PriceBasis::Piece};

// "кг", "т", "м", "шт"
std::string_view PriceBasisUnit(PriceBasis basis);

// "руб/кг", "руб/т", "руб/м", "руб/шт"
std::string_view PriceBasisText(PriceBasis basis);

// The basis a file's text names: the unit or the price's unit, whatever
// blanks surround it and whatever the case of its letters; an empty text is
// a price per kilogram, as every list had before the basis was given.
// Nothing where the text names none.
std::optional<PriceBasis> PriceBasisFromText(std::string_view text);

} // namespace estimate
