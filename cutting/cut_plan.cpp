#include "cutting/cut_plan.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <numeric>
#include <optional>
#include <tuple>

// The search works on sizes: a piece's length with one kerf, in a bar whose
// capacity is its length less the trim, with one kerf more. n pieces then fit
// when their sizes sum to at most the capacity, exactly as n lengths and
// n - 1 kerfs fit the trimmed bar.
//
// Two plans are made bar by bar, and the better one kept: first-fit
// decreasing (each bar takes the longest pieces that still fit) and minimum
// bin slack (each bar takes the longest piece left and the others that fill
// it best). A bar that comes out the same is repeated as often as the
// pieces allow, so that a group of thousands of pieces of a few lengths
// costs a few bars' work and has few patterns. Then, while the plan has
// more bars than the lower bound, a local search empties a bar or a few:
// their pieces go free, every other bar swaps one or two of its pieces for
// one or two free ones that fill it better, and the pieces still free go on
// new bars first-fit decreasing. A plan no worse is kept, a worse one is
// undone. The bars emptied are drawn with a fixed seed, so a plan is the
// same on every run. The search stops at the bound, after a fixed number of
// tries, or when told to stop; it never makes a plan worse than first-fit
// decreasing. Last, where there is one stock length, the same bars are cut
// again in as few patterns as the waste allows (FewerPatterns), and that
// plan is kept where it has fewer.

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

struct Bin {
    std::size_t stock = 0;
    std::vector<Length> sizes; // longest first
    Length load = 0;
};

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

Length BoughtLength(const Bars& bars, const std::vector<std::size_t>& used) {
    Length total = 0;
    for (std::size_t s : bars.stock) {
        if (used[s] > bars.onHand(s))
            total += static_cast<Length>(used[s] - bars.onHand(s)) * bars.length(s);
    }
    return total;
}

// The greedy bar: the longest pieces that fit, in as many as the counts allow.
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

// The bar that leaves the least room (minimum bin slack): the longest piece
// left, and of the others those that fill the bar best, found depth first
// over the lengths, longest first, within a number of steps.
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

std::vector<std::size_t> LeastRoom(const std::vector<Kind>& kinds, Length capacity, Length& load) {
    return LeastRoomFill(kinds, capacity)(load);
}

using Fill = std::vector<std::size_t> (*)(const std::vector<Kind>&, Length, Length&);

// Bars filled one after another by `fill`, onto `bins`; a bar that comes out
// the same is repeated as long as the pieces last. Of several stock lengths
// a bar is one on hand while any is left, else the one the pieces fill best.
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

std::vector<Kind> KindsOf(std::vector<Length> sizes) {
    std::sort(sizes.begin(), sizes.end(), std::greater<>());
    std::vector<Kind> kinds;
    for (Length size : sizes) {
        if (kinds.empty() || kinds.back().size != size)
            kinds.push_back({size, 0});
        ++kinds.back().count;
    }
    return kinds;
}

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

void SortLongestFirst(std::vector<Length>& sizes) {
    std::sort(sizes.begin(), sizes.end(), std::greater<>());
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
           const Progress& progress)
        : bars_(bars), best_(std::move(bins)), bestCost_(CostOf(bars, best_)),
          boundLength_(boundLength), boundBars_(bars.stock.size() == 1 ? boundBars : SIZE_MAX),
          progress_(progress) {}

    std::vector<Bin> run() {
        std::vector<Bin> bins = best_;
        const std::size_t tries = Tries * TriedBars / std::max(TriedBars, bins.size());
        for (std::size_t t = 0; t < tries && !bounded(); ++t) {
            if (progress_ && !progress_(static_cast<double>(t) / static_cast<double>(tries)))
                break;
            tryEmptying(bins);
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

    static Cost CostOf(const Bars& bars, const std::vector<Bin>& bins) {
        std::vector<std::size_t> used(bars.capacity.size(), 0);
        std::vector<std::pair<std::size_t, const std::vector<Length>*>> patterns;
        Length longest = 0;
        for (const Bin& bin : bins) {
            ++used[bin.stock];
            patterns.emplace_back(bin.stock, &bin.sizes);
            const Length offcut = bars.capacity[bin.stock] - bin.load - bars.problem->settings.kerf;
            if (offcut >= bars.problem->settings.minOffcut)
                longest = std::max(longest, offcut);
        }
        std::sort(patterns.begin(), patterns.end(), [](const auto& a, const auto& b) {
            return std::tie(a.first, *a.second) < std::tie(b.first, *b.second);
        });
        const auto distinct =
            std::unique(patterns.begin(), patterns.end(), [](const auto& a, const auto& b) {
                return a.first == b.first && *a.second == *b.second;
            });
        return {BoughtLength(bars, used), bins.size(),
                static_cast<std::size_t>(distinct - patterns.begin()), -longest};
    }

private:
    bool bounded() const {
        return std::get<0>(bestCost_) <= boundLength_ && std::get<1>(bestCost_) <= boundBars_;
    }

    // Empties one of the least filled bars, fills the others better with its
    // pieces, and puts those still free on new bars.
    void tryEmptying(std::vector<Bin>& bins) {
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
                better = FillBetter(bin, bars_.capacity[bin.stock], free, ins) || better;
            }
            if (!better)
                break;
        }
        if (free.empty())
            return;
        std::vector<std::size_t> used(bars_.capacity.size(), 0);
        for (const Bin& bin : bins)
            ++used[bin.stock];
        FillBars(bars_, KindsOf(std::move(free)), used, bins, GreedyFill);
    }

    const Bars& bars_;
    std::vector<Bin> best_;
    Cost bestCost_;
    Length boundLength_;
    std::size_t boundBars_;
    const Progress& progress_;
    Random random_;
};

// The same pieces on no more bars of one stock length, in fewer patterns
// where it can (Haessler's sequential heuristic): the pattern that the most
// bars can share is taken while its waste, times its bars, fits within the
// waste that the bars allowed leave in all. Nothing where it ends on more.
std::optional<std::vector<Bin>> FewerPatterns(const Bars& bars, const std::vector<Length>& sizes,
                                              std::size_t barsAllowed) {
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
            const std::vector<std::size_t> pattern = LeastRoom(shared, capacity, load);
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

// How many of `sorted` (ascending) are at most `value`, and their sum.
std::pair<std::size_t, Length> AtMost(const std::vector<Length>& sorted,
                                      const std::vector<Length>& sums, Length value) {
    const auto n = static_cast<std::size_t>(std::upper_bound(sorted.begin(), sorted.end(), value) -
                                            sorted.begin());
    return {n, sums[n]};
}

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

} // namespace

std::size_t LowerBound(std::vector<Length> pieces, Length capacity, Length kerf) {
    for (Length& piece : pieces)
        piece += kerf;
    return BoundOfSizes(std::move(pieces), capacity + kerf);
}

Plan PlanCuts(const Problem& problem, const Progress& progress) {
    Plan plan;
    const Length kerf = problem.settings.kerf;
    Bars bars;
    bars.problem = &problem;
    bars.capacity.assign(problem.stock.size(), 0);
    Length widest = 0;
    for (std::size_t s = 0; s < problem.stock.size(); ++s) {
        // A bar whose trim and one kerf take all of it holds nothing.
        const Length room = problem.stock[s].length - problem.settings.trim;
        if (room <= kerf)
            continue;
        bars.stock.push_back(s);
        bars.capacity[s] = room + kerf;
        widest = std::max(widest, room);
    }

    std::size_t pieces = 0;
    for (const Piece& piece : problem.pieces)
        pieces += piece.count;
    std::vector<Length> sizes;
    for (std::size_t p = 0; p < problem.pieces.size(); ++p) {
        const Piece& piece = problem.pieces[p];
        if (piece.count == 0)
            continue;
        const Fault fault = pieces > MostPieces     ? Fault::TooManyPieces
                            : problem.stock.empty() ? Fault::NoStock
                            : bars.stock.empty()    ? Fault::NoRoom
                            : piece.length > widest ? Fault::PieceTooLong
                                                    : Fault::None;
        if (fault != Fault::None)
            plan.unplaced.push_back({p, piece.count, fault});
        else
            sizes.insert(sizes.end(), piece.count, piece.length + kerf);
    }
    if (sizes.empty()) {
        plan.fault = plan.unplaced.empty() ? Fault::NoPieces : plan.unplaced.front().fault;
        return plan;
    }

    // The bounds: no bar holds more than the widest, and the bought length
    // is at least what the stock with the least length for its capacity
    // needs for what the bars on hand cannot hold.
    Length widestCapacity = widest + kerf;
    plan.lowerBoundBars = BoundOfSizes(sizes, widestCapacity);
    const Length total = std::accumulate(sizes.begin(), sizes.end(), Length{0});
    if (bars.stock.size() == 1) {
        const std::size_t s = bars.stock.front();
        const std::size_t onHand = problem.stock[s].onHand;
        plan.lowerBoundLength =
            plan.lowerBoundBars > onHand
                ? static_cast<Length>(plan.lowerBoundBars - onHand) * bars.length(s)
                : 0;
    } else {
        // What the bars on hand cannot hold, bought at the least length for
        // its capacity; and the bars that the bound wants beyond those on
        // hand, each at least the shortest stock that holds a piece.
        Length uncovered = total;
        std::size_t onHand = 0;
        Length shortest = -1;
        const Length smallest = *std::min_element(sizes.begin(), sizes.end());
        for (std::size_t s : bars.stock) {
            uncovered -= static_cast<Length>(bars.onHand(s)) * bars.capacity[s];
            onHand += bars.onHand(s);
            if (bars.capacity[s] >= smallest && (shortest < 0 || bars.length(s) < shortest))
                shortest = bars.length(s);
        }
        for (std::size_t s : bars.stock) {
            const Length c = bars.capacity[s];
            const Length length = uncovered <= 0
                                      ? 0
                                      : uncovered / c * bars.length(s) +
                                            ((uncovered % c) * bars.length(s) + c - 1) / c;
            if (s == bars.stock.front() || length < plan.lowerBoundLength)
                plan.lowerBoundLength = length;
        }
        if (plan.lowerBoundBars > onHand)
            plan.lowerBoundLength =
                std::max(plan.lowerBoundLength,
                         static_cast<Length>(plan.lowerBoundBars - onHand) * shortest);
        // Bars are bought whole: the length is a sum of stock lengths.
        Length step = 0;
        for (std::size_t s : bars.stock)
            step = std::gcd(step, bars.length(s));
        plan.lowerBoundLength = (plan.lowerBoundLength + step - 1) / step * step;
    }

    std::vector<Bin> bins;
    std::vector<std::size_t> used(problem.stock.size(), 0);
    FillBars(bars, KindsOf(sizes), used, bins, GreedyFill);
    if (!progress || progress(0.0)) {
        std::vector<Bin> leastRoom;
        used.assign(problem.stock.size(), 0);
        FillBars(bars, KindsOf(sizes), used, leastRoom, LeastRoom);
        if (Search::CostOf(bars, leastRoom) < Search::CostOf(bars, bins))
            bins = std::move(leastRoom);
    }
    bins =
        Search(bars, std::move(bins), plan.lowerBoundLength, plan.lowerBoundBars, progress).run();
    if (bars.stock.size() == 1) {
        if (std::optional<std::vector<Bin>> fewer = FewerPatterns(bars, sizes, bins.size());
            fewer && Search::CostOf(bars, *fewer) < Search::CostOf(bars, bins))
            bins = std::move(*fewer);
    }

    // Equal bars make a pattern; the bars on hand go to the patterns of
    // their length first.
    std::map<std::pair<std::size_t, std::vector<Length>>, std::size_t> counted;
    for (const Bin& bin : bins)
        ++counted[{bin.stock, bin.sizes}];
    for (const auto& [key, count] : counted) {
        Pattern pattern;
        pattern.stock = key.first;
        pattern.bars = count;
        for (Length size : key.second)
            pattern.pieces.push_back(size - kerf);
        const Length rest = bars.capacity[key.first] -
                            std::accumulate(key.second.begin(), key.second.end(), Length{0});
        pattern.offcut = std::max<Length>(0, rest - kerf);
        plan.patterns.push_back(std::move(pattern));
    }
    // The most used first, then by stock as given, the fullest, the longest
    // pieces first.
    std::sort(plan.patterns.begin(), plan.patterns.end(), [](const Pattern& a, const Pattern& b) {
        return std::tie(b.bars, a.stock, a.offcut, b.pieces) <
               std::tie(a.bars, b.stock, b.offcut, a.pieces);
    });
    std::vector<std::size_t> handLeft(problem.stock.size());
    for (std::size_t s = 0; s < problem.stock.size(); ++s)
        handLeft[s] = problem.stock[s].onHand;
    for (Pattern& pattern : plan.patterns) {
        pattern.fromHand = std::min(pattern.bars, handLeft[pattern.stock]);
        handLeft[pattern.stock] -= pattern.fromHand;
        plan.bars += pattern.bars;
        plan.barsBought += pattern.bars - pattern.fromHand;
        plan.stockLength += static_cast<Length>(pattern.bars - pattern.fromHand) *
                            problem.stock[pattern.stock].length;
    }
    plan.optimal = bars.stock.size() == 1 ? plan.bars <= plan.lowerBoundBars
                                          : plan.stockLength <= plan.lowerBoundLength;
    return plan;
}

} // namespace cutting
