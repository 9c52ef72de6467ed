#pragma once

// The fourth stage of the cut plan: the same bars cut in fewer patterns, so
// that the saw is set up fewer times.

#include "cutting/bins.h"

namespace cutting {

// Where there is one stock length, `sizes` cut again on no more bars than
// `bins` in as few patterns as the waste allows, and kept where that costs
// less; `bins` otherwise, and when `work` is told to stop.
std::vector<Bin> FewerPatterns(const Bars& bars, const std::vector<Length>& sizes,
                               std::vector<Bin> bins, Work& work);

} // namespace cutting
