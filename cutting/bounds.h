#pragma once

// The first stage of the cut plan: the least that any plan needs, which
// tells the search when to stop and proves a plan optimal.

#include "cutting/bins.h"

namespace cutting {

struct Bounds {
    std::size_t bars = 0; // the fewest bars, of the widest stock
    Length length = 0;    // the least bought length
};

// The bounds of cutting `sizes` from `bars`: no bar holds more than the
// widest, and the bought length is at least what the stock with the least
// length for its capacity needs for what the bars on hand cannot hold.
Bounds BoundsOf(const Bars& bars, const std::vector<Length>& sizes);

// The bars of `capacity` that `sizes` need at least, by the Martello–Toth
// bound L2.
std::size_t BoundOfSizes(std::vector<Length> sizes, Length capacity);

} // namespace cutting
