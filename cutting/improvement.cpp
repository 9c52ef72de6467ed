#include "cutting/improvement.h"

#include "cutting/construction.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <utility>

// While the plan has more bars than the lower bound, a local search empties
// a bar or a few: their pieces go free, every other bar swaps one or two of
// its pieces for one or two free ones that fill it better, and the pieces
// still free go on new bars first-fit decreasing. A plan no worse is kept, a
// worse one is undone. The bars emptied are drawn with a fixed seed, so a
// plan is the same on every run. The search stops at the bound, after a
// fixed number of tries, or when told to stop.

namespace cutting {
namespace {

// Tries of the local search: enough to reach the bound on nearly every
// uniform instance of up to 1000 pieces that reaches it at all
// (bench/cut_plan_bench.cpp), within a second for 250 pieces.
constexpr std::size_t Tries = 12000;
// A try costs about a bar's work: past this many bars the tries are fewer,
// so that a group of many bars takes about as long as one of 1000 pieces.
constexpr std::size_t TriedBars = 400;
// Rounds of swaps over all bars before the pieces still free go on new bars.
constexpr std::size_t SwapRounds = 30;
// A bar to empty is drawn among this many of the least filled.
constexpr std::size_t EmptiedAmong = 4;
// and as many as this drawn from all the bars with it.
constexpr std::size_t MoreEmptied = 2;
// The steps of work of all tries, past which the search ends.
constexpr std::size_t SearchSteps = 250'000'000;

// A small generator of our own: the standard distributions differ between
// libraries, and the plan must not.
class Random {
public:
    std::size_t below(std::size_t bound) {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<std::size_t>(state_ % bound);
    }

private:
    std::uint64_t state_ = 0x9E3779B97F4A7C15ULL;
};

// One or two sizes taken together, and where they stand.
struct Choice {
    Length sum = 0;
    std::size_t first = SIZE_MAX;
    std::size_t second = SIZE_MAX;
};

// Nothing, each size, and each pair, once for each distinct sum of distinct
// values, sorted by sum: `sizes` is sorted longest first.
std::vector<Choice> Choices(const std::vector<Length>& sizes) {
    std::vector<Choice> choices{{}};
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        if (i > 0 && sizes[i] == sizes[i - 1])
            continue;
        choices.push_back({sizes[i], i});
        for (std::size_t j = i + 1; j < sizes.size(); ++j) {
            if (j > i + 1 && sizes[j] == sizes[j - 1])
                continue;
            choices.push_back({sizes[i] + sizes[j], i, j});
        }
    }
    std::sort(choices.begin(), choices.end(),
              [](const Choice& a, const Choice& b) { return a.sum < b.sum; });
    return choices;
}

void Take(std::vector<Length>& sizes, const Choice& choice, std::vector<Length>& into) {
    for (std::size_t at : {choice.second, choice.first}) { // the later one first
        if (at == SIZE_MAX)
            continue;
        into.push_back(sizes[at]);
        sizes.erase(sizes.begin() + static_cast<std::ptrdiff_t>(at));
    }
}

// Swaps one or two of the bar's pieces for one or two free ones that fill it
// best; whether it found a swap that fills the bar more.
// `ins` are the Choices of `free`, made again when a swap changes it.
bool FillBetter(Bin& bin, Length capacity, std::vector<Length>& free, std::vector<Choice>& ins) {
    const Length room = capacity - bin.load;
    const std::vector<Choice> outs = Choices(bin.sizes);
    Length bestGain = 0;
    const Choice* bestOut = nullptr;
    const Choice* bestIn = nullptr;
    for (const Choice& in : ins) {
        if (in.sum == 0)
            continue;
        // The smallest out that leaves the in room: gains the most.
        const auto out = std::lower_bound(outs.begin(), outs.end(), in.sum - room,
                                          [](const Choice& c, Length v) { return c.sum < v; });
        if (out == outs.end() || out->sum >= in.sum)
            continue;
        if (in.sum - out->sum > bestGain) {
            bestGain = in.sum - out->sum;
            bestOut = &*out;
            bestIn = &in;
        }
    }
    if (!bestIn)
        return false;
    std::vector<Length> outSizes;
    Take(bin.sizes, *bestOut, outSizes);
    Take(free, *bestIn, bin.sizes);
    free.insert(free.end(), outSizes.begin(), outSizes.end());
    SortLongestFirst(bin.sizes);
    SortLongestFirst(free);
    bin.load += bestGain;
    ins = Choices(free);
    return true;
}

class Search {
public:
    // The search ends once the plan buys no more than `boundLength`, and,
    // where there is one stock length, has no more than `boundBars` bars.
    Search(const Bars& bars, std::vector<Bin> bins, Length boundLength, std::size_t boundBars,
           Work& work)
        : bars_(bars), best_(std::move(bins)), bestCost_(CostOf(bars, best_)),
          boundLength_(boundLength), boundBars_(bars.stock.size() == 1 ? boundBars : SIZE_MAX),
          work_(work) {}

    std::vector<Bin> run() {
        std::vector<Bin> bins = best_;
        const std::size_t tries = Tries * TriedBars / std::max(TriedBars, bins.size());
        const std::size_t start = work_.steps();
        for (std::size_t t = 0; t < tries && !bounded() && work_.steps() - start < SearchSteps;
             ++t) {
            if (!work_.tell(static_cast<double>(t) / static_cast<double>(tries)) ||
                !tryEmptying(bins))
                break;
            work_.add(bins.size());
            const Cost cost = CostOf(bars_, bins);
            if (cost < bestCost_) {
                best_ = bins;
                bestCost_ = cost;
            } else if (std::get<0>(cost) > std::get<0>(bestCost_)) {
                bins = best_;
            }
        }
        return best_;
    }

private:
    bool bounded() const {
        return std::get<0>(bestCost_) <= boundLength_ && std::get<1>(bestCost_) <= boundBars_;
    }

    // Empties one of the least filled bars, fills the others better with its
    // pieces, and puts those still free on new bars; false, the bars left
    // halfway, when told to stop.
    bool tryEmptying(std::vector<Bin>& bins) {
        std::vector<std::size_t> order(bins.size());
        std::iota(order.begin(), order.end(), 0);
        // Fill as a share of the capacity, compared without division.
        const auto fill = [&](std::size_t i) {
            return static_cast<double>(bins[i].load) /
                   static_cast<double>(bars_.capacity[bins[i].stock]);
        };
        const std::size_t among = std::min(EmptiedAmong, bins.size());
        std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(among),
                          order.end(),
                          [&](std::size_t a, std::size_t b) { return fill(a) < fill(b); });
        // One of the least filled, and up to two more drawn from all, to
        // leave the plateaus where one bar alone is never emptied.
        std::vector<std::size_t> emptied{order[random_.below(among)]};
        for (std::size_t more = random_.below(MoreEmptied + 1); more > 0; --more) {
            const std::size_t other = random_.below(bins.size());
            if (std::find(emptied.begin(), emptied.end(), other) == emptied.end())
                emptied.push_back(other);
        }
        std::sort(emptied.begin(), emptied.end(), std::greater<>());
        std::vector<Length> free;
        for (std::size_t at : emptied) {
            free.insert(free.end(), bins[at].sizes.begin(), bins[at].sizes.end());
            bins.erase(bins.begin() + static_cast<std::ptrdiff_t>(at));
        }
        SortLongestFirst(free);

        const std::size_t start = bins.empty() ? 0 : random_.below(bins.size());
        std::vector<Choice> ins = Choices(free);
        for (std::size_t round = 0; round < SwapRounds && !free.empty(); ++round) {
            bool better = false;
            for (std::size_t i = 0; i < bins.size() && !free.empty(); ++i) {
                Bin& bin = bins[(start + i) % bins.size()];
                if (!work_.add(bin.sizes.size() + ins.size()))
                    return false;
                better = FillBetter(bin, bars_.capacity[bin.stock], free, ins) || better;
            }
            if (!better)
                break;
        }
        if (free.empty())
            return true;
        std::vector<std::size_t> used(bars_.capacity.size(), 0);
        for (const Bin& bin : bins)
            ++used[bin.stock];
        Left left(KindsOf(std::move(free)));
        return FillBars(bars_, left, used, bins, GreedyFill, work_);
    }

    const Bars& bars_;
    std::vector<Bin> best_;
    Cost bestCost_;
    Length boundLength_;
    std::size_t boundBars_;
    Work& work_;
    Random random_;
};

} // namespace

std::vector<Bin> Improve(const Bars& bars, std::vector<Bin> bins, const Bounds& bounds,
                         Work& work) {
    return Search(bars, std::move(bins), bounds.length, bounds.bars, work).run();
}

} // namespace cutting
