#pragma once

// One position of a list of pipes (Смета): a pipe as the calculator window
// takes it, with its name and prices, and what the calculation makes of it.
// Texts are UTF-8 and numbers are texts with a decimal comma, exactly as the
// window's boxes hold them, so every number a position shows has the window's
// digits for the same inputs.

#include "calc/pipe.h"
#include "calc/pipe_evaluation.h"
#include "estimate/list/price_basis.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace estimate {

struct Position {
    std::string name;
    std::optional<calc::ShapeKind> shape = calc::ShapeKind::Round; // nothing: not given
    std::array<std::string, calc::PipeInputCount> inputs;          // indexed by calc::PipeInput
    std::optional<std::size_t> alloy; // catalogue position; nothing: not chosen
    std::string decimals = "0";
    std::string price;                 // руб per the basis; empty: no price
    std::string coatingPerSquareMetre; // руб/м² of lateral area; empty: no coating
    // Nothing: a file's text named no basis, and the row says so.
    std::optional<PriceBasis> priceBasis = PriceBasis::Kilogram;

    std::string& input(calc::PipeInput which) { return inputs[static_cast<std::size_t>(which)]; }
    const std::string& input(calc::PipeInput which) const {
        return inputs[static_cast<std::size_t>(which)];
    }

    friend bool operator==(const Position&, const Position&) = default;
};

enum class PositionFault : std::uint8_t {
    None,
    NoShape,
    Pipe, // see PositionValues::pipe
    NegativeLength,
    NegativeCount,
    PriceNotANumber,
    CoatingPriceNotANumber,
    LengthBeyondRange,
    NegativePrice,
    PriceBeyondRange,
    NegativeCoatingPrice,
    CoatingPriceBeyondRange,
    NoPriceBasis,
    CostBeyondRange,
};

struct PositionValues {
    static constexpr double NotComputed = calc::PipeEvaluation::NotComputed;

    PositionFault fault = PositionFault::None;
    calc::PipeEvaluation pipe;
    // The window's texts: the lateral area of all pipes in mm² (empty for the
    // given-area shape) and their mass in kg; both empty when invalid.
    std::string lateralAreaText;
    std::string massText;
    // Unrounded, for sums: the lateral area of all pipes in m².
    double areaSquareMetres = NotComputed;
    // Unrounded: the length of all pipes in m, and the mass of one metre in
    // kg, the mass of all pipes over their length, as the trade's tables give
    // it (NaN while the pipes have no length: no pipes, or pipes of length 0,
    // which the calculator window takes as weighing nothing).
    double metres = NotComputed;
    double massPerMetre = NotComputed;
    double metresPerTonne = NotComputed; // 1000 kg over the mass of one metre
    // The line's amount in roubles, rounded to the kopeck as on an invoice:
    // the mass, the length or the count at the price (by its basis) and the
    // area at its coating price. Nothing without prices.
    std::optional<double> cost;
    // A coating price on a profile without a lateral area (the given-area
    // shape): the row counts, and its cost leaves the coating out.
    bool coatingWithoutArea = false;

    bool valid() const { return fault == PositionFault::None; }
};

// The calculation's inputs, viewing the position's texts.
calc::PipeInputs PipeInputsOf(const Position& position);

PositionValues EvaluatePosition(const Position& position);

// What a kilogram of a valid position's pipe costs at its price, whatever
// the price is per: the metal's amount spread over its mass, so that a share
// of the pipe's mass costs its share of the line. Nothing without a price or
// a mass.
std::optional<double> PricePerKilogram(const Position& position, const PositionValues& values);

// Why a position describes no pipe, in Russian, naming what is missing; for
// a valid one the note on its cost where there is one, else empty.
std::string PositionFaultText(const Position& position, const PositionValues& values);

// An amount rounded to the kopeck, half away from zero, so that a refund
// rounds as the same sum charged: -1,006 is -1,01, as 1,006 is 1,01.
double KopecksOf(double roubles);

// The largest amount whose text keeps its kopecks: a number text has fifteen
// significant digits, and two of them are the kopecks. A line's amount
// beyond it is refused (PositionFault::CostBeyondRange).
inline constexpr double LargestAmount = 9'999'999'999'999.99;

// Whether an amount rounded to the kopeck is at most LargestAmount.
bool WithinLargestAmount(double roubles);

// Sums of the unrounded values of the valid positions, and of their line
// amounts as an invoice sums them; invalid ones count in no total.
struct Totals {
    double areaSquareMetres = 0.0;
    std::optional<double> lateralArea; // mm²; nothing while no valid position has one
    double mass = 0.0;
    double metres = 0.0;        // of all pipes
    std::optional<double> cost; // nothing while no valid position has an amount
    std::size_t validCount = 0;
    std::size_t invalidCount = 0;

    void add(const PositionValues& values);
};

} // namespace estimate
