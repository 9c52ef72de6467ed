#include "cutting/fewer_patterns.h"

#include "cutting/construction.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <optional>
#include <utility>

namespace cutting {
namespace {

// Steps past which the patterns stay as the search left them.
constexpr std::size_t FewerPatternsSteps = 50'000'000;

// The same pieces on no more bars of one stock length, in fewer patterns
// where it can (Haessler's sequential heuristic): the pattern that the most
// bars can share is taken while its waste, times its bars, fits within the
// waste that the bars allowed leave in all. Nothing where it ends on more,
// is told to stop, or takes more than its steps.
std::optional<std::vector<Bin>> SharedPatterns(const Bars& bars, const std::vector<Length>& sizes,
                                               std::size_t barsAllowed, Work& work) {
    const std::size_t start = work.steps();
    const std::size_t stock = bars.stock.front();
    const Length capacity = bars.capacity[stock];
    std::vector<Kind> kinds = KindsOf(sizes);
    Length waste = static_cast<Length>(barsAllowed) * capacity -
                   std::accumulate(sizes.begin(), sizes.end(), Length{0});
    std::vector<Bin> bins;
    for (;;) {
        std::size_t most = 0;
        for (const Kind& kind : kinds)
            most = std::max(most, kind.count);
        if (most == 0)
            return bins;
        bool taken = false;
        // Shares from all the pieces of the commonest length down to one bar.
        for (std::size_t times = most; times > 0 && !taken;
             times -= std::max<std::size_t>(1, times / 8)) {
            std::vector<Kind> shared = kinds;
            for (Kind& kind : shared)
                kind.count /= times;
            Length load = 0;
            std::size_t steps = shared.size();
            const std::vector<std::size_t> pattern = LeastRoom(shared, capacity, load, steps);
            if (!work.add(steps) || work.steps() - start > FewerPatternsSteps)
                return std::nullopt;
            const Length lost = (capacity - load) * static_cast<Length>(times);
            if (load == 0 || lost > waste)
                continue;
            waste -= lost;
            Bin bin{stock, {}, load};
            for (std::size_t k = 0; k < kinds.size(); ++k) {
                kinds[k].count -= pattern[k] * times;
                bin.sizes.insert(bin.sizes.end(), pattern[k], kinds[k].size);
            }
            bins.insert(bins.end(), times, bin);
            taken = true;
        }
        if (!taken)
            return std::nullopt;
    }
}

} // namespace

std::vector<Bin> FewerPatterns(const Bars& bars, const std::vector<Length>& sizes,
                               std::vector<Bin> bins, Work& work) {
    if (bars.stock.size() != 1 || work.stopped())
        return bins;
    if (std::optional<std::vector<Bin>> fewer = SharedPatterns(bars, sizes, bins.size(), work);
        fewer && CostOf(bars, *fewer) < CostOf(bars, bins))
        return std::move(*fewer);
    return bins;
}

} // namespace cutting
