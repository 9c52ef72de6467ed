#pragma once

// The second stage of the cut plan: a first plan, made bar by bar.

#include "cutting/bins.h"

#include <cstdint>
#include <utility>

namespace cutting {

// The pieces left to cut, by kind, with a quick way past the kinds used up:
// a bar of a group of thousands of lengths looks at the few it takes.
class Left {
public:
    explicit Left(std::vector<Kind> kinds);

    const std::vector<Kind>& kinds() const { return kinds_; }
    // The first kind from `from` on that has pieces left and fits `room`.
    std::size_t fitting(std::size_t from, Length room);
    void take(std::size_t kind, std::size_t count);

private:
    std::size_t withPieces(std::size_t from);

    std::vector<Kind> kinds_;
    // Past a kind used up: a kind at or after it with pieces, or the end.
    std::vector<std::size_t> next_;
};

// How many of which kind a bar takes (kinds in order), and the work it took.
struct Taken {
    std::vector<std::pair<std::size_t, std::size_t>> kinds;
    Length load = 0;
    std::size_t steps = 0;
};
using Fill = Taken (*)(Left& left, Length capacity);

// The greedy bar (first-fit decreasing): the longest pieces that fit, in as
// many as the counts allow.
Taken GreedyFill(Left& left, Length capacity);

// The bar that leaves the least room (minimum bin slack): the longest piece
// left, and of the others those that fill the bar best, within a number of
// steps, which are added to `steps`.
std::vector<std::size_t> LeastRoom(const std::vector<Kind>& kinds, Length capacity, Length& load,
                                   std::size_t& steps);

// Bars filled one after another by `fill`, onto `bins`; a bar that comes out
// the same is repeated as long as the pieces last. Of several stock lengths
// a bar is one on hand while any is left, else the one the pieces fill best.
// Whether all pieces are on bars: not when `work` is told to stop, or when
// it has made `most` steps.
// The pieces not yet on bars stay in `left`.
bool FillBars(const Bars& bars, Left& left, std::vector<std::size_t>& used, std::vector<Bin>& bins,
              Fill fill, Work& work, std::size_t most = SIZE_MAX);

// The better of first-fit decreasing and minimum bin slack; first-fit
// decreasing alone when `work` says stop, or where minimum bin slack would
// take too long. First-fit decreasing stopped halfway puts the rest of the
// pieces on bars as they come, so that the plan is whole all the same.
std::vector<Bin> Construct(const Bars& bars, const std::vector<Length>& sizes, Work& work);

} // namespace cutting
