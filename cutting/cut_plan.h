#pragma once

// Cutting stock bars into pieces (раскрой): which bars to take and how to cut
// each, so that as few bars as possible are bought. Standard C++ alone; the
// list core (estimate/cut/cut_list.h) turns a list of pipes into its problems and
// words the answers.
//
// Lengths are whole hundredths of a millimetre. Sums and comparisons are then
// exact: three pieces of 2000 mm fit a bar of 6000 mm with no kerf, which
// doubles in millimetres would leave to rounding, and a hundredth is finer
// than any saw cuts. An int64 holds far more than any list's total length.
//
// A bar loses its trim (one end squared off) and then takes pieces with one
// kerf between two neighbours: n pieces take their lengths and n - 1 kerfs.
// What remains beyond the last piece, less the kerf of the cut that parts it,
// is the bar's offcut.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace cutting {

using Length = std::int64_t; // hundredths of a millimetre
inline constexpr Length Millimetre = 100;

struct Piece {
    Length length = 0;
    std::size_t count = 0;
};

struct Stock {
    Length length = 0;
    // Bars of this length already on hand (остатки), used before any is
    // bought; as many more as needed are bought.
    std::size_t onHand = 0;
};

struct Settings {
    Length kerf = 0;
    Length trim = 0;
    // An offcut at least this long is kept as usable stock (деловой
    // остаток); a shorter one is scrap.
    Length minOffcut = 0;
};

struct Problem {
    std::vector<Piece> pieces;
    std::vector<Stock> stock;
    Settings settings;
};

// Why pieces have no place in the plan; the rest is planned all the same.
enum class Fault : std::uint8_t {
    None,
    NoPieces,      // nothing to cut
    NoStock,       // no stock length
    NoRoom,        // the trim leaves no bar any length for a piece
    PieceTooLong,  // a piece longer than every bar after its trim
    TooManyPieces, // more than MostPieces in one problem: none is planned
    TooManyStocks, // more than MostStockLengths: none is planned
};

// The most pieces a problem may have: the plan of as many takes a few
// seconds at most, and a list of more of one tube is no cut order.
inline constexpr std::size_t MostPieces = 100'000;
// The most stock lengths a problem may have: every bar of the plan is tried
// on each, and a store keeps a few.
inline constexpr std::size_t MostStockLengths = 20;

// One way of cutting a bar, and how many bars are cut so. Pieces of the same
// length are one to the saw, whichever of Problem::pieces they stand for.
struct Pattern {
    std::size_t stock = 0;      // in Problem::stock
    std::vector<Length> pieces; // longest first, one entry a piece
    std::size_t bars = 0;
    std::size_t fromHand = 0; // of those bars, how many were on hand
    Length offcut = 0;        // of each bar
};

struct Plan {
    std::vector<Pattern> patterns; // the most used first, then by stock, the fullest
    // Pieces left out: index in Problem::pieces, how many, and why.
    struct Unplaced {
        std::size_t piece = 0;
        std::size_t count = 0;
        Fault fault = Fault::None;
    };
    std::vector<Unplaced> unplaced;
    Fault fault = Fault::None; // the whole problem's, when nothing could be planned

    std::size_t bars = 0;       // all bars cut, on hand ones too
    std::size_t barsBought = 0; // of them, bought
    Length stockLength = 0;     // the bought bars' total length
    // The fewest bars, or where several stock lengths are on offer the least
    // bought length, that any plan needs: a lower bound. The plan is proven
    // optimal when it meets it.
    std::size_t lowerBoundBars = 0;
    Length lowerBoundLength = 0;
    bool optimal = false;
};

// Told how far the search has gone, from 0 to 1; answers whether to go on.
// A search stopped early gives the best plan found so far, which is complete.
using Progress = std::function<bool(double done)>;

// The plan of one problem. Aims, in order: the least bought stock length
// (fewest bars where there is one stock length; bars on hand are used
// first), then the fewest distinct patterns, then the longest usable offcut.
Plan PlanCuts(const Problem& problem, const Progress& progress = {});

// The bars that a problem needs at least, by the Martello–Toth bound L2, for
// pieces that all fit one stock length of `capacity` after its trim; kerfs
// count in as in PlanCuts.
std::size_t LowerBound(std::vector<Length> pieces, Length capacity, Length kerf);

} // namespace cutting
