#include "cutting/cut_plan.h"

#include "cutting/bins.h"
#include "cutting/bounds.h"
#include "cutting/construction.h"
#include "cutting/fewer_patterns.h"
#include "cutting/improvement.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <tuple>
#include <utility>

// The plan is made in stages, one file each, on the sizes of bins.h: the
// bounds (bounds.cpp); a first plan made bar by bar, the better of
// first-fit decreasing and minimum bin slack (construction.cpp); a local
// search that empties bars while the plan has more than the bounds
// (improvement.cpp), never making it worse; and last, where there is one
// stock length, the same bars cut again in as few patterns as the waste
// allows (fewer_patterns.cpp). Then equal bars become the plan's patterns.
// The stages count their work in one Work (bins.h), which tells the
// progress as they go and ends a stage told to stop with a whole plan.

namespace cutting {
namespace {

// What of the problem can be planned: the stock that holds anything, and a
// size for each piece that fits it. The pieces that cannot are put in the
// plan's unplaced, with their fault.
struct Admitted {
    Bars bars;
    std::vector<Length> sizes;
};

Admitted Admit(const Problem& problem, Plan& plan) {
    const Length kerf = problem.settings.kerf;
    Admitted admitted;
    Bars& bars = admitted.bars;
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
    for (std::size_t p = 0; p < problem.pieces.size(); ++p) {
        const Piece& piece = problem.pieces[p];
        if (piece.count == 0)
            continue;
        const Fault fault = pieces > MostPieces                       ? Fault::TooManyPieces
                            : problem.stock.size() > MostStockLengths ? Fault::TooManyStocks
                            : problem.stock.empty()                   ? Fault::NoStock
                            : bars.stock.empty()                      ? Fault::NoRoom
                            : piece.length > widest                   ? Fault::PieceTooLong
                                                                      : Fault::None;
        if (fault != Fault::None)
            plan.unplaced.push_back({p, piece.count, fault});
        else
            admitted.sizes.insert(admitted.sizes.end(), piece.count, piece.length + kerf);
    }
    if (admitted.sizes.empty())
        plan.fault = plan.unplaced.empty() ? Fault::NoPieces : plan.unplaced.front().fault;
    return admitted;
}

// Equal bars make a pattern; the bars on hand go to the patterns of their
// length first. The plan is optimal where it meets the bounds.
void Record(const Bars& bars, const std::vector<Bin>& bins, const Bounds& bounds, Plan& plan) {
    plan.lowerBoundBars = bounds.bars;
    plan.lowerBoundLength = bounds.length;
    const Problem& problem = *bars.problem;
    const Length kerf = problem.settings.kerf;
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
}

} // namespace

std::size_t LowerBound(std::vector<Length> pieces, Length capacity, Length kerf) {
    for (Length& piece : pieces)
        piece += kerf;
    return BoundOfSizes(std::move(pieces), capacity + kerf);
}

Plan PlanCuts(const Problem& problem, const Progress& progress) {
    Plan plan;
    const auto [bars, sizes] = Admit(problem, plan);
    if (sizes.empty())
        return plan;
    // The least that any plan needs: where the search may stop.
    const Bounds bounds = BoundsOf(bars, sizes);
    Work work(progress);
    // A first plan, bar by bar.
    std::vector<Bin> bins = Construct(bars, sizes, work);
    // Fewer bars, or less bought length, until the bounds or the end of the tries.
    bins = Improve(bars, std::move(bins), bounds, work);
    // As many bars, cut in fewer patterns.
    bins = FewerPatterns(bars, sizes, std::move(bins), work);
    // Equal bars counted as patterns, and the plan's figures.
    Record(bars, bins, bounds, plan);
    return plan;
}

} // namespace cutting
