#include "cutting/construction.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace cutting {
namespace {

// Minimum bin slack found depth first over the lengths, longest first,
// within a number of steps.
class LeastRoomFill {
public:
    LeastRoomFill(const std::vector<Kind>& kinds, Length capacity)
        : kinds_(kinds), capacity_(capacity), taken_(kinds.size(), 0), best_(taken_) {}

    std::vector<std::size_t> operator()(Length& load) {
        const auto first = std::find_if(kinds_.begin(), kinds_.end(), [&](const Kind& kind) {
            return kind.count > 0 && kind.size <= capacity_;
        });
        load = 0;
        if (first == kinds_.end())
            return best_;
        const auto k = static_cast<std::size_t>(first - kinds_.begin());
        taken_[k] = 1;
        bestLoad_ = first->size;
        best_ = taken_;
        search(k, first->size, 1);
        load = bestLoad_;
        return best_;
    }

private:
    static constexpr std::size_t Steps = 20000;

    // Kind k has `already` taken; decides how many more of it, then the rest.
    void search(std::size_t k, Length load, std::size_t already) {
        if (bestLoad_ == capacity_ || steps_ >= Steps)
            return;
        ++steps_;
        if (load > bestLoad_) {
            bestLoad_ = load;
            best_ = taken_;
        }
        if (k == kinds_.size())
            return;
        const std::size_t most =
            std::min<std::size_t>(kinds_[k].count - already,
                                  static_cast<std::size_t>((capacity_ - load) / kinds_[k].size));
        for (std::size_t more = most + 1; more-- > 0;) {
            taken_[k] = already + more;
            search(k + 1, load + static_cast<Length>(more) * kinds_[k].size, 0);
        }
        taken_[k] = already;
    }

    const std::vector<Kind>& kinds_;
    Length capacity_;
    std::vector<std::size_t> taken_;
    std::vector<std::size_t> best_;
    Length bestLoad_ = 0;
    std::size_t steps_ = 0;
};

} // namespace

std::vector<std::size_t> GreedyFill(const std::vector<Kind>& kinds, Length capacity, Length& load) {
    std::vector<std::size_t> taken(kinds.size(), 0);
    load = 0;
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        if (kinds[k].count == 0 || kinds[k].size > capacity - load)
            continue;
        taken[k] = std::min<std::size_t>(
            kinds[k].count, static_cast<std::size_t>((capacity - load) / kinds[k].size));
        load += static_cast<Length>(taken[k]) * kinds[k].size;
    }
    return taken;
}

std::vector<std::size_t> LeastRoom(const std::vector<Kind>& kinds, Length capacity, Length& load) {
    return LeastRoomFill(kinds, capacity)(load);
}

void FillBars(const Bars& bars, std::vector<Kind> kinds, std::vector<std::size_t>& used,
              std::vector<Bin>& bins, Fill fill) {
    for (;;) {
        std::size_t best = 0;
        std::vector<std::size_t> bestTaken;
        Length bestLoad = 0;
        bool bestFree = false;
        for (std::size_t s : bars.stock) {
            Length load = 0;
            std::vector<std::size_t> taken = fill(kinds, bars.capacity[s], load);
            if (load == 0)
                continue;
            const bool free = used[s] < bars.onHand(s);
            // load / length, compared across without division.
            const bool better =
                bestTaken.empty() || (free && !bestFree) ||
                (free == bestFree &&
                 static_cast<double>(load) * static_cast<double>(bars.length(best)) >
                     static_cast<double>(bestLoad) * static_cast<double>(bars.length(s)));
            if (better) {
                best = s;
                bestTaken = std::move(taken);
                bestLoad = load;
                bestFree = free;
            }
        }
        if (bestTaken.empty())
            return;
        std::size_t times = SIZE_MAX;
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            if (bestTaken[k] > 0)
                times = std::min(times, kinds[k].count / bestTaken[k]);
        }
        if (bestFree)
            times = std::min(times, bars.onHand(best) - used[best]);
        Bin bin{best, {}, bestLoad};
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            kinds[k].count -= bestTaken[k] * times;
            bin.sizes.insert(bin.sizes.end(), bestTaken[k], kinds[k].size);
        }
        used[best] += times;
        bins.insert(bins.end(), times, bin);
    }
}

std::vector<Bin> Construct(const Bars& bars, const std::vector<Length>& sizes,
                           const Progress& progress) {
    std::vector<Bin> bins;
    std::vector<std::size_t> used(bars.capacity.size(), 0);
    FillBars(bars, KindsOf(sizes), used, bins, GreedyFill);
    if (!progress || progress(0.0)) {
        std::vector<Bin> leastRoom;
        used.assign(bars.capacity.size(), 0);
        FillBars(bars, KindsOf(sizes), used, leastRoom, LeastRoom);
        if (CostOf(bars, leastRoom) < CostOf(bars, bins))
            bins = std::move(leastRoom);
    }
    return bins;
}

} // namespace cutting
