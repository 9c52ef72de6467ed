#pragma once

// The backward question of an order: how many pieces of a pipe, each of the
// position's length, make at least a wanted mass, and how many metres they
// are. The count is found against the mass that the position computes for
// it, unrounded, so that an order is never short of the mass asked for.

#include "estimate/list/position.h"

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

// The texts of the dialog that asks the backward question of a pipe.
inline constexpr std::string_view MassOrderTitle = "Подобрать по массе";
inline constexpr std::string_view MassOrderMenuText = "Подобрать по массе…";
inline constexpr std::string_view WantedMassTitle = "Масса заказа, кг или т";
inline constexpr std::string_view WantedMassHint = "например, 500 или 0,5 т";
inline constexpr std::string_view PieceLengthTitle = "Длина одной трубы, мм";
inline constexpr std::string_view PiecesTitle = "Количество, шт";
inline constexpr std::string_view OrderMassTitle = "Масса, кг";
inline constexpr std::string_view MassOrderAddText = "Добавить в смету";
inline constexpr std::string_view MassOrderApplyText = "Применить к позиции";
inline constexpr std::string_view MassOrderCancelText = "Отмена";
// The undo menu's name of a count and length applied to a row.
inline constexpr std::string_view MassOrderCommandName = "подбор по массе";
// Before the reason when the calculator's pipe has no results to order by.
inline constexpr std::string_view MassOrderRefusal = "Подобрать по массе нельзя: ";

// `position`'s count is replaced by the fewest pieces whose mass is at least
// the wanted one.
MassOrder OrderByMass(Position position, std::string_view wantedMass);

// Why an order by mass has no count, in Russian; empty where it has one.
std::string MassOrderFaultText(const MassOrder& order, std::string_view wantedMass);

} // namespace estimate
