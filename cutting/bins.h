#pragma once

// What the stages of the cut plan share (cut_plan.cpp calls them in turn):
// the sizes they work on, the bars they fill, and how two plans compare.
//
// The stages work on sizes: a piece's length with one kerf, in a bar whose
// capacity is its length less the trim, with one kerf more. n pieces then fit
// when their sizes sum to at most the capacity, exactly as n lengths and
// n - 1 kerfs fit the trimmed bar.

#include "cutting/cut_plan.h"

#include <cstddef>
#include <tuple>
#include <vector>

namespace cutting {

struct Bin {
    std::size_t stock = 0;
    std::vector<Length> sizes; // longest first
    Length load = 0;
};

// Pieces of one size, and how many.
struct Kind {
    Length size = 0;
    std::size_t count = 0;
};

// The stock lengths that hold anything after their trim.
struct Bars {
    std::vector<std::size_t> stock; // in Problem::stock
    std::vector<Length> capacity;   // by Problem::stock
    const Problem* problem = nullptr;

    Length length(std::size_t s) const { return problem->stock[s].length; }
    std::size_t onHand(std::size_t s) const { return problem->stock[s].onHand; }
};

// The bought length, the bars, the patterns, and the longest usable offcut
// (negated): smaller is better.
using Cost = std::tuple<Length, std::size_t, std::size_t, Length>;
Cost CostOf(const Bars& bars, const std::vector<Bin>& bins);

// The work of the stages, counted in steps of about a comparison of two
// pieces: the progress is told every so many steps, so that a stop is heard
// within a fraction of a second in any stage, and a stage's share of work is
// the same on every machine, so that the plan is too.
class Work {
public:
    explicit Work(const Progress& progress) : progress_(progress) {}

    // Tells the progress that `done` of the plan is made; whether to go on.
    bool tell(double done);
    // `steps` more made; tells the progress now and then. Whether to go on.
    bool add(std::size_t steps);
    bool stopped() const { return stopped_; }
    std::size_t steps() const { return steps_; }

private:
    // About a millisecond's work.
    static constexpr std::size_t TellEvery = std::size_t{1} << 16;

    const Progress& progress_;
    double done_ = 0.0;
    std::size_t steps_ = 0;
    std::size_t told_ = 0; // steps when last told
    bool stopped_ = false;
};

// The sizes counted by size, longest first.
std::vector<Kind> KindsOf(std::vector<Length> sizes);
void SortLongestFirst(std::vector<Length>& sizes);

} // namespace cutting
