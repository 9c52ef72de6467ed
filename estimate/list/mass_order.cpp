/*
 * Finds the fewest pieces of a position's pipe whose computed mass reaches a wanted mass, and
 * reads that mass from a text that may end in a kilogram or tonne suffix. ReadWantedMass turns the
 * text into kilograms or a fault. OrderByMass first evaluates a single piece to get its mass and
 * divides to estimate the count. It then steps that count down and up against the mass
 * EvaluatePosition computes, until the count is the smallest that reaches the wanted mass.
 * MassOrderFaultText gives the Russian reason for any fault, and leaves pipe faults to
 * PositionFaultText.
 */
#include "estimate/list/mass_order.h"

#include "calc/count_text.h"
#include "calc/number_text.h"
#include "estimate/list/value_texts.h"

#include <array>
#include <cmath>

namespace estimate {
namespace {

constexpr double KilogramsPerTonne = 1000.0;
// Counts up to 2^53 are exact doubles, as the calculation takes them.
constexpr double LargestExactCount = 9007199254740992.0;

// A suffix a mass text may end in, and how many kilograms one of its units is.
struct MassUnit {
    std::string_view suffix;
    double kilograms;
};
// Tried in this order, and only the first suffix that ends the text is stripped: "0,5 т" is read
// as 0,5 with a unit of 1000 kg.
constexpr std::array<MassUnit, 4> MassUnits = {{
    {"кг", 1.0},
    {"kg", 1.0},
    {"т", KilogramsPerTonne},
    {"t", KilogramsPerTonne},
}};

// Only spaces are stripped, at both ends; other blanks stay and make the number unreadable.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Writes the count into the caller's position as its text and evaluates it, so the position keeps
// the last count tried; OrderByMass relies on this for the count it returns.
PositionValues WithCount(Position& position, std::uint64_t pieces) {
    position.input(calc::PipeInput::Count) = calc::TextFromCount(pieces);
    return EvaluatePosition(position);
}

} // namespace

// The text goes through calc::MakeDecimalComma before the suffix is matched. Checks run in order:
// unreadable, then beyond range or a product that is not finite (a huge number of tonnes times
// 1000), then not above zero, which also catches NaN. For example, "0,5 т" gives 500 kg.
WantedMass ReadWantedMass(std::string_view given) {
    std::string number(Trimmed(given));
    calc::MakeDecimalComma(number);
    std::string_view text = number;
    double unit = 1.0;
    for (const MassUnit& candidate : MassUnits) {
        if (text.ends_with(candidate.suffix)) {
            text = Trimmed(text.substr(0, text.size() - candidate.suffix.size()));
            unit = candidate.kilograms;
            break;
        }
    }
    const calc::NumberReading reading = calc::ReadNumberText(text);
    if (reading.fault == calc::NumberTextFault::NotANumber)
        return {.fault = MassOrderFault::MassNotANumber};
    const double kilograms = reading.value * unit;
    if (reading.fault == calc::NumberTextFault::BeyondRange || !std::isfinite(kilograms))
        return {.fault = MassOrderFault::MassBeyondRange};
    if (!(kilograms > 0.0))
        return {.fault = MassOrderFault::MassNotPositive};
    return {.kilograms = kilograms};
}

// The pipe is checked before the wanted mass, so a position that describes no pipe reports Pipe
// even when the mass text is also bad; either way the order carries the position with a count of
// one.
MassOrder OrderByMass(Position position, std::string_view wantedMass) {
    MassOrder order;
    const WantedMass wanted = ReadWantedMass(wantedMass);
    order.values = WithCount(position, 1);
    order.position = position;
    if (!order.values.valid()) {
        order.fault = MassOrderFault::Pipe;
        return order;
    }
    if (wanted.fault != MassOrderFault::None) {
        order.fault = wanted.fault;
        return order;
    }
    const double pieceMass = order.values.pipe.mass;
    // A zero piece mass (for example a length of 0) would divide to infinity.
    if (!(pieceMass > 0.0)) {
        order.fault = MassOrderFault::NoLength;
        return order;
    }
    // For example, 500 kg over 1,2 kg a piece gives ceil(416,67) = 417 pieces.
    const double estimate = std::ceil(wanted.kilograms / pieceMass);
    // Written as a negation so that an infinite or NaN estimate is also refused.
    if (!(estimate < LargestExactCount)) {
        order.fault = MassOrderFault::TooManyPieces;
        return order;
    }
    // The quotient is rounded, and the list multiplies in its own order: the
    // estimate is checked against the mass the position computes.
    auto pieces = static_cast<std::uint64_t>(std::max(estimate, 1.0));
    // Steps down while one fewer piece still reaches the mass, then up while the count falls
    // short; each step evaluates the whole position again. The result is the fewest pieces whose
    // computed mass is at least the wanted one.
    while (pieces > 1 && WithCount(position, pieces - 1).pipe.mass >= wanted.kilograms)
        --pieces;
    while (WithCount(position, pieces).pipe.mass < wanted.kilograms)
        ++pieces;
    // The final count is evaluated again, because a larger count can make the position invalid,
    // for example through a cost beyond range.
    order.values = WithCount(position, pieces);
    order.position = position;
    if (!order.values.valid()) {
        order.fault = MassOrderFault::Pipe;
        return order;
    }
    order.pieces = pieces;
    order.metresText = MetresText(order.values);
    return order;
}

std::string MassOrderFaultText(const MassOrder& order, std::string_view wantedMass) {
    // The quote shows the mass exactly as it was typed, untrimmed.
    const std::string quoted = "«" + std::string(wantedMass) + "»";
    switch (order.fault) {
    case MassOrderFault::None:
        return {};
    case MassOrderFault::MassNotANumber:
        return calc::NotANumberText("Масса заказа", wantedMass);
    case MassOrderFault::MassNotPositive:
        return "Масса заказа должна быть больше нуля: " + quoted;
    case MassOrderFault::MassBeyondRange:
        return "Масса заказа вне диапазона чисел: " + quoted;
    case MassOrderFault::Pipe:
        return PositionFaultText(order.position, order.values);
    case MassOrderFault::NoLength:
        return "Масса одной трубы равна нулю: число труб по массе не найти";
    case MassOrderFault::TooManyPieces:
        return "Масса заказа " + quoted + " требует больше труб, чем можно сосчитать";
    }
    // Reached only for a value outside the enumerators.
    return {};
}

} // namespace estimate
