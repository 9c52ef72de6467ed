/*
 * Builds a first plan bar by bar and keeps the cheaper of two ways of filling a bar. FillBars asks
 * a Fill (GreedyFill or LeastRoomTaken) for one bar of each stock length, picks the best, repeats
 * it as often as the pieces and the bars on hand allow, and takes those pieces from a Left. Left
 * jumps over used-up kinds through `next_` links that it shortens as it walks them. Construct runs
 * greedy first and completes a stopped run with PutAsTheyCome, then tries minimum bin slack within
 * a step budget.
 */
#include "cutting/construction.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace cutting {
namespace {

// Steps of minimum bin slack over all bars, past which first-fit decreasing
// alone is kept: many times what a group of 1000 pieces of a hundred lengths
// takes (bench/cut_plan_bench.cpp), a few seconds.
constexpr std::size_t LeastRoomSteps = 50'000'000;

// Minimum bin slack found depth first over the lengths, longest first,
// within a number of steps.
class LeastRoomFill {
public:
    LeastRoomFill(const std::vector<Kind>& kinds, Length capacity)
        : kinds_(kinds), capacity_(capacity), taken_(kinds.size(), 0), best_(taken_) {}

    // Fixes one piece of the first kind that fits, then searches the rest. When nothing fits,
    // `load` is 0 and all counts are zero. `work` grows by the number of kinds, the search steps
    // and the counts copied into `best_`.
    std::vector<std::size_t> operator()(Length& load, std::size_t& work) {
        const auto first = std::find_if(kinds_.begin(), kinds_.end(), [&](const Kind& kind) {
            return kind.count > 0 && kind.size <= capacity_;
        });
        load = 0;
        work += kinds_.size();
        if (first == kinds_.end())
            return best_;
        const auto k = static_cast<std::size_t>(first - kinds_.begin());
        // Every bar holds this kind, so the search starts at kind k with one already taken.
        taken_[k] = 1;
        bestLoad_ = first->size;
        best_ = taken_;
        search(k, first->size, 1);
        load = bestLoad_;
        work += steps_ + copied_;
        return best_;
    }

private:
    static constexpr std::size_t Steps = 20000;

    // Kind k has `already` taken; decides how many more of it, then the rest.
    void search(std::size_t k, Length load, std::size_t already) {
        // An exact fill cannot be beaten, and at the step cap the best found so far stands.
        if (bestLoad_ == capacity_ || steps_ >= Steps)
            return;
        ++steps_;
        if (load > bestLoad_) {
            bestLoad_ = load;
            best_ = taken_;
            copied_ += taken_.size();
        }
        if (k == kinds_.size())
            return;
        // Takes no more than are left and no more than the room holds. For example, capacity 6000,
        // load 2500, size 1000, count 5 with 1 already taken gives min(4, 3) = 3.
        const std::size_t most =
            std::min<std::size_t>(kinds_[k].count - already,
                                  static_cast<std::size_t>((capacity_ - load) / kinds_[k].size));
        // Counts from `most` down to 0, so full bars are met early and raise `bestLoad_` sooner.
        for (std::size_t more = most + 1; more-- > 0;) {
            taken_[k] = already + more;
            search(k + 1, load + static_cast<Length>(more) * kinds_[k].size, 0);
        }
        // Restored so that the caller's next alternative sees `taken_` as it was.
        taken_[k] = already;
    }

    const std::vector<Kind>& kinds_;
    Length capacity_;
    std::vector<std::size_t> taken_;
    std::vector<std::size_t> best_;
    Length bestLoad_ = 0;
    std::size_t steps_ = 0;
    std::size_t copied_ = 0; // counts of kinds copied into best_
};

// Fits LeastRoom to the Fill signature by listing only the kinds it takes.
Taken LeastRoomTaken(Left& left, Length capacity) {
    Taken taken;
    const std::vector<std::size_t> counts =
        LeastRoom(left.kinds(), capacity, taken.load, taken.steps);
    for (std::size_t k = 0; k < counts.size(); ++k) {
        if (counts[k] > 0)
            taken.kinds.emplace_back(k, counts[k]);
    }
    return taken;
}

// The pieces left each on the bar before if they fit, else on a new one of
// the widest stock: a plan made in one pass over them.
void PutAsTheyCome(const Bars& bars, const Left& left, std::vector<Bin>& bins) {
    // Dereferencing the result needs `bars.stock` to be non-empty.
    const std::size_t widest =
        *std::max_element(bars.stock.begin(), bars.stock.end(), [&](std::size_t a, std::size_t b) {
            return bars.capacity[a] < bars.capacity[b];
        });
    const Length capacity = bars.capacity[widest];
    bool open = false;
    for (const Kind& kind : left.kinds()) {
        for (std::size_t piece = 0; piece < kind.count; ++piece) {
            // Never goes back to an earlier bin: a piece that overflows the open bar starts a new
            // one.
            if (!open || bins.back().load + kind.size > capacity)
                bins.push_back({widest, {}, 0});
            open = true;
            bins.back().sizes.push_back(kind.size);
            bins.back().load += kind.size;
        }
    }
}

} // namespace

// Each kind first points to its successor.
Left::Left(std::vector<Kind> kinds) : kinds_(std::move(kinds)), next_(kinds_.size()) {
    for (std::size_t k = 0; k < next_.size(); ++k)
        next_[k] = k + 1;
}

// For example, with kinds 2 to 4 used up, a call from 2 returns 5 and leaves `next_` of 2, 3 and 4
// pointing straight at 5.
std::size_t Left::withPieces(std::size_t from) {
    std::size_t found = from;
    while (found < kinds_.size() && kinds_[found].count == 0)
        found = next_[found];
    // Those passed lead straight to it next time.
    while (from < found) {
        const std::size_t after = next_[from];
        next_[from] = found;
        from = after;
    }
    return found;
}

std::size_t Left::fitting(std::size_t from, Length room) {
    if (from >= kinds_.size())
        return kinds_.size();
    // The kinds are longest first: those too long for the room come first.
    const auto first =
        std::partition_point(kinds_.begin() + static_cast<std::ptrdiff_t>(from), kinds_.end(),
                             [&](const Kind& kind) { return kind.size > room; });
    return withPieces(static_cast<std::size_t>(first - kinds_.begin()));
}

void Left::take(std::size_t kind, std::size_t count) {
    kinds_[kind].count -= count;
}

// With capacity 6000 and kinds 2500×3 and 1000×4, it takes 2 of 2500, leaving 1000, then 1 of
// 1000, for a load of 6000. There is one step per kind taken, plus one.
Taken GreedyFill(Left& left, Length capacity) {
    Taken taken;
    Length room = capacity;
    for (std::size_t k = left.fitting(0, room); k < left.kinds().size();
         k = left.fitting(k + 1, room)) {
        const Kind& kind = left.kinds()[k];
        const std::size_t count =
            std::min<std::size_t>(kind.count, static_cast<std::size_t>(room / kind.size));
        taken.kinds.emplace_back(k, count);
        room -= static_cast<Length>(count) * kind.size;
        ++taken.steps;
    }
    taken.load = capacity - room;
    ++taken.steps;
    return taken;
}

std::vector<std::size_t> LeastRoom(const std::vector<Kind>& kinds, Length capacity, Length& load,
                                   std::size_t& steps) {
    return LeastRoomFill(kinds, capacity)(load, steps);
}

bool FillBars(const Bars& bars, Left& left, std::vector<std::size_t>& used, std::vector<Bin>& bins,
              Fill fill, Work& work, std::size_t most) {
    const std::size_t start = work.steps();
    for (;;) {
        if (work.stopped() || work.steps() - start > most)
            return false;
        std::size_t best = 0;
        Taken bestTaken;
        bool found = false;
        bool bestFree = false;
        for (std::size_t s : bars.stock) {
            Taken taken = fill(left, bars.capacity[s]);
            work.add(taken.steps);
            // A load of 0 means this stock takes no piece left.
            if (taken.load == 0)
                continue;
            const bool free = used[s] < bars.onHand(s);
            // load / length, compared across without division.
            const bool better =
                !found || (free && !bestFree) ||
                (free == bestFree &&
                 static_cast<double>(taken.load) * static_cast<double>(bars.length(best)) >
                     static_cast<double>(bestTaken.load) * static_cast<double>(bars.length(s)));
            if (better) {
                best = s;
                bestTaken = std::move(taken);
                found = true;
                bestFree = free;
            }
        }
        // Every size fits the widest capacity, so a load of 0 everywhere means nothing is left.
        if (!found)
            return true;
        // A pattern of 2 of a kind with 7 left and 1 of a kind with 5 left repeats min(3, 5) = 3
        // times.
        std::size_t times = SIZE_MAX;
        for (const auto& [k, count] : bestTaken.kinds)
            times = std::min(times, left.kinds()[k].count / count);
        if (bestFree)
            times = std::min(times, bars.onHand(best) - used[best]);
        Bin bin{best, {}, bestTaken.load};
        for (const auto& [k, count] : bestTaken.kinds) {
            bin.sizes.insert(bin.sizes.end(), count, left.kinds()[k].size);
            left.take(k, count * times);
        }
        used[best] += times;
        bins.insert(bins.end(), times, bin);
    }
}

std::vector<Bin> Construct(const Bars& bars, const std::vector<Length>& sizes, Work& work) {
    std::vector<Bin> bins;
    std::vector<std::size_t> used(bars.capacity.size(), 0);
    Left firstFit(KindsOf(sizes));
    if (!FillBars(bars, firstFit, used, bins, GreedyFill, work)) {
        PutAsTheyCome(bars, firstFit, bins);
        return bins;
    }
    // A stop here keeps the greedy plan as it is.
    if (!work.tell(0.0))
        return bins;
    std::vector<Bin> leastRoom;
    // The second plan counts bars on hand afresh and uses its own Left, leaving greedy's Left and
    // plan untouched.
    used.assign(bars.capacity.size(), 0);
    Left leastRoomLeft(KindsOf(sizes));
    // A run cut short by its step budget is dropped. Only a strictly cheaper plan replaces
    // greedy's.
    if (FillBars(bars, leastRoomLeft, used, leastRoom, LeastRoomTaken, work, LeastRoomSteps) &&
        CostOf(bars, leastRoom) < CostOf(bars, bins))
        bins = std::move(leastRoom);
    return bins;
}

} // namespace cutting
