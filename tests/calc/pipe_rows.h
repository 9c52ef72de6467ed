#pragma once

#include "calc/pipe.h"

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

} // namespace calc_test
