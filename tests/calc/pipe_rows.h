#pragma once

#include "calc/pipe.h"
#include "table_file.h"

#include <array>
#include <stdexcept>
#include <string_view>

namespace calc_test {

inline constexpr double Aluminium = 2.7;

// Inputs in the order of the window's boxes: Текст2..Текст7 and the decimals.
// The inputs view their texts, so the rows give literals that outlive them.
inline calc::PipeInputs inputs(calc::ShapeKind shape, std::string_view main,
                               std::string_view height, std::string_view wall,
                               std::string_view radius, std::string_view length,
                               std::string_view count, std::string_view decimals,
                               double density = Aluminium) {
    return {shape, density, main, height, wall, radius, length, count, decimals};
}

// The shapes as the tables name them, in the order of calc::ShapeKind.
inline constexpr std::array<std::string_view, calc::ShapeKindCount> ShapeNames = {
    "Round", "Square", "Rectangular", "GivenArea"};

// The inputs of a row of a pipe table; they view the row's texts.
inline calc::PipeInputs inputs(const TableRow& row) {
    for (std::size_t shape = 0; shape < ShapeNames.size(); ++shape) {
        if (row["shape"] == ShapeNames[shape])
            return inputs(static_cast<calc::ShapeKind>(shape), row["main"], row["height"],
                          row["wall"], row["radius"], row["length"], row["count"], row["decimals"],
                          TableNumber(row["density"]));
    }
    throw std::invalid_argument("unknown shape " + row["shape"] + " in row " + row.name);
}

} // namespace calc_test
