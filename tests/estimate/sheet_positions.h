/*
 * Builds calculator positions for the sheet's tests and wraps them in a PositionList. PipePosition
 * fills one Position from the window's fields. MixedList repeats a fixed group of six positions,
 * and ListOf turns any vector of positions into list rows, keeping their order.
 */
#pragma once

// Positions as the calculator window would take them, for the sheet's tests.

#include "estimate/list/position_list.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

// Copies each argument into a default Position. The name defaults to empty, so a position built
// without one has no name.
inline estimate::Position PipePosition(calc::ShapeKind shape,
                                       std::array<std::string, calc::PipeInputCount> inputs,
                                       std::size_t alloy, std::string decimals,
                                       std::string name = {}) {
    estimate::Position position;
    position.name = std::move(name);
    position.shape = shape;
    position.inputs = std::move(inputs);
    position.alloy = alloy;
    position.decimals = std::move(decimals);
    return position;
}

// The four shapes, a wall too thick and an alloy not chosen, repeated
// `times` times with the position's number in its name.
inline std::vector<estimate::Position> MixedList(int times) {
    using calc::ShapeKind;
    // Each repetition adds six positions, so `times` 3 gives 18, and `times` 0 or less gives an
    // empty list.
    std::vector<estimate::Position> list;
    for (int i = 0; i < times; ++i) {
        const std::string n = std::to_string(i + 1);
        // The last input takes the repetition's number, so repeated positions differ in it as well
        // as in their names.
        list.push_back(PipePosition(ShapeKind::Round, {"20", "", "2", "", "1000", n}, 0, "2",
                                    "Труба круглая " + n));
        list.push_back(PipePosition(ShapeKind::Square, {"40", "", "2", "3", "6000", "10"}, 32, "3",
                                    "Квадратная " + n));
        list.push_back(PipePosition(ShapeKind::Rectangular, {"60", "40", "3", "1", "6000", "5"}, 2,
                                    "2", "Прямоугольная " + n));
        // Has no name, and its first input uses a decimal comma, as the window takes it.
        list.push_back(
            PipePosition(ShapeKind::GivenArea, {"150,5", "", "", "", "6000", "2"}, 14, "1"));
        list.push_back(PipePosition(ShapeKind::Round, {"20", "", "10,5", "", "1000", "1"}, 0, "2",
                                    "Слишком толстая стенка"));
        estimate::Position noAlloy =
            PipePosition(ShapeKind::Round, {"30", "", "1,5", "", "3000", "4"}, 0, "2");
        // PipePosition always sets an alloy, so the reset is what leaves this position with none.
        noAlloy.alloy.reset();
        list.push_back(noAlloy);
    }
    return list;
}

inline estimate::PositionList ListOf(const std::vector<estimate::Position>& positions) {
    // Sizes the rows first and copies each position into its row; the rows' other fields keep
    // their defaults.
    std::vector<estimate::ListRow> rows(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i)
        rows[i].position = positions[i];
    estimate::PositionList list;
    list.assign(std::move(rows));
    return list;
}
