#pragma once

// The calculator's arithmetic: from the shape, the density and the texts of
// the input boxes to the texts of the two result boxes. The order and grouping
// of every operation is deliberate: it decides the last digits shown.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace calc {

enum class ShapeKind : std::uint8_t { Round = 0, Square = 1, Rectangular = 2, GivenArea = 3 };
inline constexpr std::size_t ShapeKindCount = 4;

// The six input texts, in the order of the window's boxes Текст2 to Текст7.
enum class PipeInput : std::uint8_t { MainDimension, Height, Wall, CornerRadius, Length, Count };
inline constexpr std::size_t PipeInputCount = 6;
inline constexpr std::array<PipeInput, PipeInputCount> AllPipeInputs = {
    PipeInput::MainDimension, PipeInput::Height, PipeInput::Wall,
    PipeInput::CornerRadius,  PipeInput::Length, PipeInput::Count,
};

// The texts are views: the caller keeps them alive for the call.
struct PipeInputs {
    ShapeKind shape = ShapeKind::Round;
    double density = 0.0;             // g/cm³
    std::string_view mainDimension{}; // Текст2: diameter D, side or width A, or area F
    std::string_view height{};        // Текст3: height H (rectangular only)
    std::string_view wall{};          // Текст4: wall t
    std::string_view cornerRadius{};  // Текст5: outer corner radius R
    std::string_view length{};        // Текст6: length L
    std::string_view count{};         // Текст7: number of pipes N
    std::string_view decimals{};      // Комбо3: number of decimals
};

// The member of PipeInputs that holds each input text.
inline constexpr std::array<std::string_view PipeInputs::*, PipeInputCount> PipeInputMembers = {
    &PipeInputs::mainDimension, &PipeInputs::height, &PipeInputs::wall,
    &PipeInputs::cornerRadius,  &PipeInputs::length, &PipeInputs::count,
};

constexpr std::string_view& InputText(PipeInputs& inputs, PipeInput which) {
    return inputs.*PipeInputMembers[static_cast<std::size_t>(which)];
}
constexpr std::string_view InputText(const PipeInputs& inputs, PipeInput which) {
    return inputs.*PipeInputMembers[static_cast<std::size_t>(which)];
}

struct PipeResults {
    // Текст1, the lateral area of all pipes in mm²; no value means the box
    // keeps whatever it shows (a given-area calculation that succeeded).
    std::optional<std::string> lateralArea;
    // Текст8, the mass of all pipes in kg.
    std::string mass;
};

// Never fails towards the caller: inputs that describe no valid pipe give two
// empty texts. EvaluatePipe (pipe_evaluation.h) tells why.
PipeResults ComputePipe(const PipeInputs& inputs);

} // namespace calc
