#pragma once

// The second stage of the cut plan: a first plan, made bar by bar.

#include "cutting/bins.h"

namespace cutting {

// How many of each kind one bar of `capacity` takes, and its load.
using Fill = std::vector<std::size_t> (*)(const std::vector<Kind>& kinds, Length capacity,
                                          Length& load);

// The greedy bar (first-fit decreasing): the longest pieces that fit, in as
// many as the counts allow.
std::vector<std::size_t> GreedyFill(const std::vector<Kind>& kinds, Length capacity, Length& load);

// The bar that leaves the least room (minimum bin slack): the longest piece
// left, and of the others those that fill the bar best.
std::vector<std::size_t> LeastRoom(const std::vector<Kind>& kinds, Length capacity, Length& load);

// Bars filled one after another by `fill`, onto `bins`; a bar that comes out
// the same is repeated as long as the pieces last. Of several stock lengths
// a bar is one on hand while any is left, else the one the pieces fill best.
void FillBars(const Bars& bars, std::vector<Kind> kinds, std::vector<std::size_t>& used,
              std::vector<Bin>& bins, Fill fill);

// The better of first-fit decreasing and minimum bin slack; first-fit
// decreasing alone when `progress` says stop.
std::vector<Bin> Construct(const Bars& bars, const std::vector<Length>& sizes,
                           const Progress& progress);

} // namespace cutting
