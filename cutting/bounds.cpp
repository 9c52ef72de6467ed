#include "cutting/bounds.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <numeric>
#include <utility>

namespace cutting {
namespace {

// How many of `sorted` (ascending) are at most `value`, and their sum.
std::pair<std::size_t, Length> AtMost(const std::vector<Length>& sorted,
                                      const std::vector<Length>& sums, Length value) {
    const auto n = static_cast<std::size_t>(std::upper_bound(sorted.begin(), sorted.end(), value) -
                                            sorted.begin());
    return {n, sums[n]};
}

// A length times a count or another length: with stock of some kilometres
// (a few 10^9 hundredths of a millimetre) it passes an int64, and so is
// taken twice as wide.
__extension__ typedef __int128 Wide;

// The least length bought for what the bars on hand cannot hold: at the
// least length for its capacity, and for the bars that the bound wants
// beyond those on hand, each at least the shortest stock that holds a piece.
Length LengthOfSeveral(const Bars& bars, const std::vector<Length>& sizes, std::size_t boundBars) {
    Wide uncovered = std::accumulate(sizes.begin(), sizes.end(), Length{0});
    std::size_t onHand = 0;
    Length shortest = -1;
    const Length smallest = *std::min_element(sizes.begin(), sizes.end());
    for (std::size_t s : bars.stock) {
        uncovered -= static_cast<Wide>(bars.onHand(s)) * bars.capacity[s];
        onHand += bars.onHand(s);
        if (bars.capacity[s] >= smallest && (shortest < 0 || bars.length(s) < shortest))
            shortest = bars.length(s);
    }
    Wide bound = 0;
    for (std::size_t s : bars.stock) {
        const Wide c = bars.capacity[s];
        const Wide length = uncovered <= 0 ? 0
                                           : uncovered / c * bars.length(s) +
                                                 ((uncovered % c) * bars.length(s) + c - 1) / c;
        if (s == bars.stock.front() || length < bound)
            bound = length;
    }
    if (boundBars > onHand)
        bound = std::max(bound, static_cast<Wide>(boundBars - onHand) * shortest);
    // Bars are bought whole: the length is a sum of stock lengths.
    Length step = 0;
    for (std::size_t s : bars.stock)
        step = std::gcd(step, bars.length(s));
    bound = (bound + step - 1) / step * step;
    // Beyond an int64 no plan is bought: the largest is a bound all the same.
    return static_cast<Length>(std::min<Wide>(bound, std::numeric_limits<Length>::max()));
}

// Pieces all of one size, k of which fill a bar: n of them take n / k bars,
// rounded up, which L2 may miss (five of 34 in bars of 100 take three, and
// L2 says two). Nothing for pieces of several sizes.
std::size_t BoundOfEqualSizes(const std::vector<Length>& sizes, Length capacity) {
    if (sizes.empty() ||
        std::adjacent_find(sizes.begin(), sizes.end(), std::not_equal_to<>()) != sizes.end())
        return 0;
    const auto perBar = static_cast<std::size_t>(capacity / sizes.front());
    return perBar == 0 ? 0 : (sizes.size() + perBar - 1) / perBar;
}

} // namespace

std::size_t BoundOfSizes(std::vector<Length> sizes, Length capacity) {
    std::sort(sizes.begin(), sizes.end());
    std::vector<Length> sums(sizes.size() + 1, 0);
    std::partial_sum(sizes.begin(), sizes.end(), sums.begin() + 1);
    const Length half = capacity / 2; // sizes at most `half` are the small ones
    const auto [smallCount, smallSum] = AtMost(sizes, sums, half);
    std::size_t bound = 0;
    // α runs over 0 and the distinct small sizes.
    for (std::size_t a = 0; a <= smallCount; ++a) {
        if (a > 0 && a < smallCount && sizes[a] == sizes[a - 1])
            continue;
        const Length alpha = a == smallCount ? 0 : sizes[a];
        const Length belowAlphaSum = AtMost(sizes, sums, alpha - 1).second;
        const auto [upToRest, upToRestSum] = AtMost(sizes, sums, capacity - alpha);
        const std::size_t large = sizes.size() - upToRest; // J1: > C - α
        const std::size_t middle = upToRest - smallCount;  // J2: C/2 < w <= C - α
        const Length middleSum = upToRestSum - smallSum;
        const Length smallFrom = smallSum - belowAlphaSum; // J3: α <= w <= C/2
        const Length spare = static_cast<Length>(middle) * capacity - middleSum;
        const Length over = smallFrom - spare;
        const std::size_t more =
            over > 0 ? static_cast<std::size_t>((over + capacity - 1) / capacity) : 0;
        bound = std::max(bound, large + middle + more);
    }
    return bound;
}

Bounds BoundsOf(const Bars& bars, const std::vector<Length>& sizes) {
    Length widest = 0;
    for (std::size_t s : bars.stock)
        widest = std::max(widest, bars.capacity[s]);
    Bounds bounds;
    bounds.bars = std::max(BoundOfSizes(sizes, widest), BoundOfEqualSizes(sizes, widest));
    if (bars.stock.size() == 1) {
        const std::size_t s = bars.stock.front();
        bounds.length = bounds.bars > bars.onHand(s)
                            ? static_cast<Length>(bounds.bars - bars.onHand(s)) * bars.length(s)
                            : 0;
    } else {
        bounds.length = LengthOfSeveral(bars, sizes, bounds.bars);
    }
    return bounds;
}

} // namespace cutting
