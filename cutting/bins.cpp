/*
 * Scores filled bins so that two plans compare by one tuple, and reports progress only after
 * TellEvery counted steps. Sizes are grouped or sorted longest first.
 */
#include "cutting/bins.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace cutting {
namespace {

// Only bars beyond those on hand are bought: 5 used with 3 on hand at 6000 adds 12000.
Length BoughtLength(const Bars& bars, const std::vector<std::size_t>& used) {
    Length total = 0;
    for (std::size_t s : bars.stock) {
        if (used[s] > bars.onHand(s))
            total += static_cast<Length>(used[s] - bars.onHand(s)) * bars.length(s);
    }
    return total;
}

} // namespace

Cost CostOf(const Bars& bars, const std::vector<Bin>& bins) {
    std::vector<std::size_t> used(bars.capacity.size(), 0);
    std::vector<std::pair<std::size_t, const std::vector<Length>*>> patterns;
    Length longest = 0;
    for (const Bin& bin : bins) {
        ++used[bin.stock];
        patterns.emplace_back(bin.stock, &bin.sizes);
        // Removing one kerf from the capacity leaves the bar's real remainder.
        const Length offcut = bars.capacity[bin.stock] - bin.load - bars.problem->settings.kerf;
        if (offcut >= bars.problem->settings.minOffcut)
            longest = std::max(longest, offcut);
    }
    std::sort(patterns.begin(), patterns.end(), [](const auto& a, const auto& b) {
        return std::tie(a.first, *a.second) < std::tie(b.first, *b.second);
    });
    // Sorting first puts equal (stock, sizes) patterns side by side, so unique counts the distinct
    // ones.
    const auto distinct =
        std::unique(patterns.begin(), patterns.end(), [](const auto& a, const auto& b) {
            return a.first == b.first && *a.second == *b.second;
        });
    return {BoughtLength(bars, used), bins.size(),
            static_cast<std::size_t>(distinct - patterns.begin()), -longest};
}

bool Work::tell(double done) {
    done_ = done;
    told_ = steps_;
    // After one refusal the callback is not called again.
    if (progress_ && !stopped_)
        stopped_ = !progress_(done);
    return !stopped_;
}

bool Work::add(std::size_t steps) {
    steps_ += steps;
    if (steps_ - told_ >= TellEvery)
        return tell(done_);
    return !stopped_;
}

std::vector<Kind> KindsOf(std::vector<Length> sizes) {
    std::sort(sizes.begin(), sizes.end(), std::greater<>());
    std::vector<Kind> kinds;
    for (Length size : sizes) {
        // The descending sort keeps equal sizes adjacent: {5, 3, 5} gives {5, 2} and {3, 1}.
        if (kinds.empty() || kinds.back().size != size)
            kinds.push_back({size, 0});
        ++kinds.back().count;
    }
    return kinds;
}

void SortLongestFirst(std::vector<Length>& sizes) {
    std::sort(sizes.begin(), sizes.end(), std::greater<>());
}

} // namespace cutting
