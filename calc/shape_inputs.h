#pragma once

// Which input texts each shape reads. A text that the shape does not read is
// never converted, so whatever it holds cannot make the calculation fail.

#include "calc/pipe.h"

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

} // namespace calc
