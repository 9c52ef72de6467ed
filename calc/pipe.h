#pragma once

// The calculator's arithmetic: from the shape, the density and the texts of
// the input boxes to the texts of the two result boxes. The order and grouping
// of every operation is deliberate: it decides the last digits shown.

#include <cstdint>
#include <optional>
#include <string>

namespace calc {

enum class ShapeKind : std::uint8_t { Round = 0, Square = 1, Rectangular = 2, GivenArea = 3 };

struct PipeInputs {
    ShapeKind shape = ShapeKind::Round;
    double density = 0.0;      // g/cm³
    std::string mainDimension; // Текст2: diameter D, side or width A, or area F
    std::string height;        // Текст3: height H (rectangular only)
    std::string wall;          // Текст4: wall t
    std::string cornerRadius;  // Текст5: outer corner radius R
    std::string length;        // Текст6: length L
    std::string count;         // Текст7: number of pipes N
    std::string decimals;      // Комбо3: number of decimals
};

struct PipeResults {
    // Текст1, the lateral area of all pipes in mm²; no value means the box
    // keeps whatever it shows (a given-area calculation that succeeded).
    std::optional<std::string> lateralArea;
    // Текст8, the mass of all pipes in kg.
    std::string mass;
};

// Never fails towards the caller: inputs that describe no valid pipe give two
// empty texts.
PipeResults ComputePipe(const PipeInputs& inputs);

} // namespace calc
