#pragma once

// The third stage of the cut plan: a local search that takes bars away
// while the plan has more than the bounds.

#include "cutting/bins.h"
#include "cutting/bounds.h"

namespace cutting {

// A plan no worse than `bins`: the same where `bins` meets the bounds or
// `work` says stop at once.
std::vector<Bin> Improve(const Bars& bars, std::vector<Bin> bins, const Bounds& bounds, Work& work);

} // namespace cutting
