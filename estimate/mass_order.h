#pragma once

// The backward question of an order: how many pieces of a pipe, each of the
// position's length, make at least a wanted mass, and how many metres they
// are. The count is found against the mass that the position computes for
// it, unrounded, so that an order is never short of the mass asked for.

#include "estimate/position.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace estimate {

enum class MassOrderFault : std::uint8_t {
    None,
    MassNotANumber,
    MassNotPositive,
    MassBeyondRange,
    Pipe,          // the position describes no pipe: see MassOrder::values
    NoLength,      // a piece of no length weighs nothing
    TooManyPieces, // more than a count can say exactly
};

// A wanted mass in kilograms, read from a number text: kilograms, or tonnes
// where it ends in "т" or "t" ("0,5 т"); "кг" or "kg" may follow kilograms.
struct WantedMass {
    double kilograms = 0.0;
    MassOrderFault fault = MassOrderFault::None;
};
WantedMass ReadWantedMass(std::string_view text);

struct MassOrder {
    MassOrderFault fault = MassOrderFault::None;
    Position position;     // with the count found
    PositionValues values; // of that position
    std::uint64_t pieces = 0;
    std::string metresText; // the pieces' total length in metres
};

// The caption of the pieces' total length.
inline constexpr std::string_view TotalMetresTitle = "Длина всего, м";

// `position`'s count is replaced by the fewest pieces whose mass is at least
// the wanted one.
MassOrder OrderByMass(Position position, std::string_view wantedMass);

// Why an order by mass has no count, in Russian; empty where it has one.
std::string MassOrderFaultText(const MassOrder& order, std::string_view wantedMass);

} // namespace estimate
