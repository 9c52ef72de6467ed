#pragma once

// Which input texts each shape reads, and how the main dimension's box is
// captioned for it. A text that the shape does not read is never converted,
// so whatever it holds cannot make the calculation fail.

#include "calc/pipe.h"

#include <array>
#include <string_view>

namespace calc {

constexpr bool UsesInput(ShapeKind shape, PipeInput input) {
    switch (input) {
    case PipeInput::MainDimension:
    case PipeInput::Length:
    case PipeInput::Count:
        return true;
    case PipeInput::Height:
        return shape == ShapeKind::Rectangular;
    case PipeInput::Wall:
        return shape != ShapeKind::GivenArea;
    case PipeInput::CornerRadius:
        return shape == ShapeKind::Square || shape == ShapeKind::Rectangular;
    }
    return false;
}

// The given-area shape computes only the mass.
constexpr bool HasLateralArea(ShapeKind shape) {
    return shape != ShapeKind::GivenArea;
}

// The main dimension is a diameter, a side, a width or an area. A shape past
// the four (a stray byte of a settings file) throws std::out_of_range.
constexpr std::string_view MainDimensionCaption(ShapeKind shape) {
    constexpr std::array<std::string_view, ShapeKindCount> captions = {
        "Диаметр, мм",
        "Сторона, мм",
        "Ширина, мм",
        "Площадь сеч., мм.кв.",
    };
    return captions.at(static_cast<std::size_t>(shape));
}

} // namespace calc
