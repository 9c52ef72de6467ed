#include "cutting/cut_plan.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <numeric>
#include <string>

namespace {

using cutting::Fault;
using cutting::Length;
using cutting::Millimetre;

constexpr Length Mm(Length millimetres) {
    return millimetres * Millimetre;
}

// A plan as a person checks it: each pattern's stock length, pieces in
// millimetres and number of bars.
struct PatternFigures {
    Length stock = 0;
    std::vector<Length> pieces;
    std::size_t bars = 0;
    std::size_t fromHand = 0;
    Length offcut = 0;
    friend bool operator==(const PatternFigures&, const PatternFigures&) = default;
};

void PrintTo(const PatternFigures& f, std::ostream* out) {
    *out << f.bars << " × " << f.stock << " mm (" << f.fromHand << " on hand):";
    for (Length piece : f.pieces)
        *out << ' ' << piece;
    *out << ", offcut " << f.offcut;
}

std::vector<PatternFigures> Figures(const cutting::Problem& problem, const cutting::Plan& plan) {
    std::vector<PatternFigures> figures;
    for (const cutting::Pattern& pattern : plan.patterns) {
        PatternFigures f{problem.stock[pattern.stock].length / Millimetre,
                         {},
                         pattern.bars,
                         pattern.fromHand,
                         pattern.offcut};
        for (Length piece : pattern.pieces)
            f.pieces.push_back(piece / Millimetre);
        figures.push_back(f);
    }
    return figures;
}

struct KnownPlan {
    std::string name;
    cutting::Problem problem;
    std::vector<PatternFigures> patterns;
    bool optimal = true;
};

std::ostream& operator<<(std::ostream& out, const KnownPlan& known) {
    return out << known.name;
}

class KnownPlans : public testing::TestWithParam<KnownPlan> {};

// Small groups whose best plans are known by hand.
TEST_P(KnownPlans, AreFound) {
    const KnownPlan& known = GetParam();
    const cutting::Plan plan = cutting::PlanCuts(known.problem);
    EXPECT_EQ(Figures(known.problem, plan), known.patterns);
    EXPECT_EQ(plan.optimal, known.optimal);
    EXPECT_TRUE(plan.unplaced.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Groups, KnownPlans,
    testing::Values(
        KnownPlan{"ThreePiecesFillABarWithoutKerf",
                  {{{Mm(2000), 3}}, {{Mm(6000)}}, {}},
                  {{6000, {2000, 2000, 2000}, 1, 0, 0}}},
        // 3 × 2000 and two kerfs of 3 mm are 6006 mm.
        KnownPlan{
            "TwoKerfsPushTheThirdPieceOntoASecondBar",
            {{{Mm(2000), 3}}, {{Mm(6000)}}, {Mm(3), 0, 0}},
            {{6000, {2000, 2000}, 1, 0, Mm(6000 - 4003 - 3)}, {6000, {2000}, 1, 0, Mm(3997)}}},
        KnownPlan{"PiecesAndKerfsThatMakeTheBarExactlyLeaveNoOffcut",
                  {{{Mm(1998), 3}}, {{Mm(6000)}}, {Mm(3), 0, 0}},
                  {{6000, {1998, 1998, 1998}, 1, 0, 0}}},
        // The trim leaves 5990 mm: 3 × 1995 fit with 5 mm over, 3 × 1997 do not.
        KnownPlan{"TrimLeavesRoomForThreeShortPieces",
                  {{{Mm(1995), 3}}, {{Mm(6000)}}, {0, Mm(10), 0}},
                  {{6000, {1995, 1995, 1995}, 1, 0, Mm(5)}}},
        KnownPlan{"TrimTakesTheRoomOfTheThirdPiece",
                  {{{Mm(1997), 3}}, {{Mm(6000)}}, {0, Mm(10), 0}},
                  {{6000, {1997, 1997}, 1, 0, Mm(5990 - 3994)}, {6000, {1997}, 1, 0, Mm(3993)}}},
        KnownPlan{"BarsOnHandAreCutFirst",
                  {{{Mm(2900), 5}}, {{Mm(6000), 2}}, {}},
                  {{6000, {2900, 2900}, 2, 2, Mm(200)}, {6000, {2900}, 1, 0, Mm(3100)}}},
        // 6000 + 3000 mm; three bars of 3000 mm buy as much, but one bar more.
        KnownPlan{"ShortStockTakesThePieceThatWouldLeaveALongBarHalfEmpty",
                  {{{Mm(2900), 3}}, {{Mm(6000)}, {Mm(3000)}}, {}},
                  {{6000, {2900, 2900}, 1, 0, Mm(200)}, {3000, {2900}, 1, 0, Mm(100)}}},
        // FFD puts 60+50 on the first bar and needs 3; 60+40 and 50+50 make 2.
        KnownPlan{"MinimumSlackBeatsFirstFitDecreasing",
                  {{{Mm(60), 1}, {Mm(50), 2}, {Mm(40), 1}}, {{Mm(100)}}, {}},
                  {{100, {60, 40}, 1, 0, 0}, {100, {50, 50}, 1, 0, 0}}},
        // L2 says two bars, but no bar holds three of 34: all equal, they
        // take five halves rounded up, proven.
        KnownPlan{"EqualPiecesAreProvenAtTheirCountPerBar",
                  {{{Mm(34), 5}}, {{Mm(100)}}, {}},
                  {{100, {34, 34}, 2, 0, Mm(32)}, {100, {34}, 1, 0, Mm(66)}}},
        KnownPlan{"EqualPiecesWithKerfsAreProvenAtTheirCountPerBar",
                  {{{Mm(2000), 5}}, {{Mm(6000)}}, {Mm(3), 0, 0}},
                  {{6000, {2000, 2000}, 2, 0, Mm(1994)}, {6000, {2000}, 1, 0, Mm(3997)}}},
        // Martello and Toth's L2: no two of 51 mm share a bar of 100 mm.
        KnownPlan{"PiecesOverHalfABarTakeOneBarEach",
                  {{{Mm(51), 4}}, {{Mm(100)}}, {}},
                  {{100, {51}, 4, 0, Mm(49)}}}),
    [](const testing::TestParamInfo<KnownPlan>& info) { return info.param.name; });

// An order of three lengths: first-fit decreasing cuts its 12 bars in 5
// patterns, and so does the search; a saw wants fewer set-ups.
TEST(PlanCuts, SharesPatternsAmongBars) {
    const cutting::Problem order{
        {{Mm(1850), 14}, {Mm(2400), 9}, {Mm(640), 30}}, {{Mm(6000)}}, {Mm(3), 0, 0}};
    const cutting::Plan plan = cutting::PlanCuts(order);
    EXPECT_EQ(plan.bars, 12u);
    EXPECT_TRUE(plan.optimal);
    EXPECT_LE(plan.patterns.size(), 3u);
}

TEST(PlanCuts, LeavesOutWhatCannotBeCutAndPlansTheRest) {
    const cutting::Problem tooLong{{{Mm(7000), 1}, {Mm(2000), 2}}, {{Mm(6000)}}, {}};
    const cutting::Plan plan = cutting::PlanCuts(tooLong);
    ASSERT_EQ(plan.unplaced.size(), 1u);
    EXPECT_EQ(plan.unplaced[0].piece, 0u);
    EXPECT_EQ(plan.unplaced[0].count, 1u);
    EXPECT_EQ(plan.unplaced[0].fault, Fault::PieceTooLong);
    EXPECT_EQ(plan.bars, 1u);
    EXPECT_EQ(plan.fault, Fault::None);

    // A piece as long as the bar fits, but not once a trim is taken.
    const cutting::Problem trimmed{{{Mm(6000), 1}}, {{Mm(6000)}}, {0, Mm(1), 0}};
    EXPECT_EQ(cutting::PlanCuts(trimmed).unplaced.at(0).fault, Fault::PieceTooLong);

    for (const cutting::Settings& settings :
         {cutting::Settings{0, Mm(6000), 0}, cutting::Settings{Mm(6000), 0, 0},
          cutting::Settings{Mm(3), Mm(5997), 0}}) {
        const cutting::Plan none = cutting::PlanCuts({{{Mm(100), 2}}, {{Mm(6000)}}, settings});
        EXPECT_EQ(none.fault, Fault::NoRoom);
        EXPECT_EQ(none.bars, 0u);
        ASSERT_EQ(none.unplaced.size(), 1u);
        EXPECT_EQ(none.unplaced[0].count, 2u);
    }
    EXPECT_EQ(cutting::PlanCuts({{{Mm(100), 2}}, {}, {}}).fault, Fault::NoStock);
    const cutting::Plan tooMany =
        cutting::PlanCuts({{{Mm(100), cutting::MostPieces}, {Mm(200), 1}}, {{Mm(6000)}}, {}});
    EXPECT_EQ(tooMany.fault, Fault::TooManyPieces);
    EXPECT_EQ(tooMany.unplaced.size(), 2u);
    EXPECT_EQ(cutting::PlanCuts({{}, {{Mm(6000)}}, {}}).fault, Fault::NoPieces);
}

// Every bar is tried on each stock length: past the most, nothing is planned.
TEST(PlanCuts, RefusesMoreStockLengthsThanTheMost) {
    cutting::Problem problem{{{Mm(1000), 3}}, {}, {}};
    for (std::size_t s = 0; s < cutting::MostStockLengths; ++s)
        problem.stock.push_back({Mm(3000) + static_cast<Length>(s) * Millimetre});
    EXPECT_EQ(cutting::PlanCuts(problem).bars, 1u);
    problem.stock.push_back({Mm(6000)});
    const cutting::Plan refused = cutting::PlanCuts(problem);
    EXPECT_EQ(refused.fault, Fault::TooManyStocks);
    EXPECT_EQ(refused.bars, 0u);
    ASSERT_EQ(refused.unplaced.size(), 1u);
    EXPECT_EQ(refused.unplaced[0].count, 3u);
}

TEST(LowerBound, CountsKerfsBetweenPiecesOnly) {
    // 3 × 2000 with kerf 3: one kerf too many for one bar of 6000.
    EXPECT_EQ(cutting::LowerBound({Mm(2000), Mm(2000), Mm(2000)}, Mm(6000), Mm(3)), 2u);
    EXPECT_EQ(cutting::LowerBound({Mm(1998), Mm(1998), Mm(1998)}, Mm(6000), Mm(3)), 1u);
    // L1 says 3 for six pieces of 51 in bars of 100; L2 sees that none pair.
    EXPECT_EQ(cutting::LowerBound(std::vector<Length>(6, 51), 100, 0), 6u);
    // No 45 goes with a 60: L1 says 3, L2 the 4 it takes.
    EXPECT_EQ(cutting::LowerBound({60, 60, 45, 45, 45}, 100, 0), 4u);
}

// Stock of tens of kilometres: the bought length's bound multiplies lengths
// past an int64. 35 km of pieces take one bar of 45 km or two of 30 km.
TEST(LowerBound, OfStockTensOfKilometresLongIsExact) {
    constexpr Length Km = Mm(1'000'000);
    const cutting::Problem problem{{{5 * Km, 7}}, {{30 * Km}, {45 * Km}}, {}};
    const cutting::Plan plan = cutting::PlanCuts(problem);
    EXPECT_EQ(plan.lowerBoundLength, 45 * Km);
    EXPECT_GE(plan.stockLength, plan.lowerBoundLength);
}

// Random groups checked whole: every piece cut once, every bar within its
// length, each offcut what is left, the bound below the plan, first-fit
// decreasing never better, and the bars on hand used first.
TEST(PlanCuts, MakesSoundPlansOfRandomGroups) {
    std::uint64_t state = 12345;
    const auto draw = [&](std::uint64_t below) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return (state >> 33) % below;
    };
    for (int round = 0; round < 60; ++round) {
        cutting::Problem problem;
        problem.settings = {static_cast<Length>(draw(500)), static_cast<Length>(draw(2000)),
                            Mm(500)};
        const std::size_t stocks = 1 + draw(3);
        for (std::size_t s = 0; s < stocks; ++s)
            problem.stock.push_back({Mm(3000 + static_cast<Length>(draw(4)) * 1000), draw(3)});
        const std::size_t kinds = 1 + draw(8);
        std::map<Length, std::size_t> wanted;
        for (std::size_t k = 0; k < kinds; ++k) {
            const cutting::Piece piece{static_cast<Length>(Mm(100) + draw(Mm(3000))), 1 + draw(12)};
            problem.pieces.push_back(piece);
            wanted[piece.length] += piece.count;
        }
        SCOPED_TRACE(round);
        const cutting::Plan plan = cutting::PlanCuts(problem);
        const cutting::Plan firstFit = cutting::PlanCuts(problem, [](double) { return false; });
        ASSERT_TRUE(plan.unplaced.empty());

        std::map<Length, std::size_t> cut;
        std::vector<std::size_t> used(problem.stock.size(), 0);
        std::size_t bars = 0;
        for (const cutting::Pattern& pattern : plan.patterns) {
            const Length length = problem.stock[pattern.stock].length;
            const Length pieces =
                std::accumulate(pattern.pieces.begin(), pattern.pieces.end(), Length{0});
            const Length taken =
                problem.settings.trim + pieces +
                static_cast<Length>(pattern.pieces.size() - 1) * problem.settings.kerf;
            EXPECT_LE(taken, length);
            EXPECT_EQ(pattern.offcut, std::max<Length>(0, length - taken - problem.settings.kerf));
            EXPECT_TRUE(std::is_sorted(pattern.pieces.rbegin(), pattern.pieces.rend()));
            for (Length piece : pattern.pieces)
                cut[piece] += pattern.bars;
            used[pattern.stock] += pattern.bars;
            bars += pattern.bars;
        }
        EXPECT_EQ(cut, wanted);
        EXPECT_EQ(plan.bars, bars);
        Length bought = 0;
        for (std::size_t s = 0; s < problem.stock.size(); ++s) {
            if (used[s] > problem.stock[s].onHand)
                bought += static_cast<Length>(used[s] - problem.stock[s].onHand) *
                          problem.stock[s].length;
        }
        EXPECT_EQ(plan.stockLength, bought);
        EXPECT_GE(plan.stockLength, plan.lowerBoundLength);
        EXPECT_LE(plan.stockLength, firstFit.stockLength);
        if (problem.stock.size() == 1) {
            EXPECT_GE(plan.bars, plan.lowerBoundBars);
            EXPECT_EQ(plan.optimal, plan.bars == plan.lowerBoundBars);
        }
    }
}

TEST(PlanCuts, ReportsProgressAndStopsWhenTold) {
    // Four of 34 and one of 35 take three bars of 100, where the bound says
    // two: the search goes on until it is stopped.
    const cutting::Problem problem{{{34, 4}, {35, 1}}, {{100}}, {}};
    std::vector<double> told;
    const cutting::Plan stopped = cutting::PlanCuts(problem, [&](double done) {
        told.push_back(done);
        return told.size() < 3;
    });
    ASSERT_EQ(told.size(), 3u);
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_GE(told.front(), 0.0);
    EXPECT_LT(told.back(), 1.0);
    EXPECT_EQ(stopped.bars, 3u); // a complete plan all the same
}

// A group of a length for every piece, from 100 mm to 5900 mm, on `stocks`
// stock lengths from 6000 mm: the first plan alone takes many bars' work.
cutting::Problem ManyLengths(std::size_t pieces, std::size_t stocks) {
    cutting::Problem problem;
    problem.settings.kerf = Mm(3);
    for (std::size_t s = 0; s < stocks; ++s)
        problem.stock.push_back({Mm(6000) + static_cast<Length>(s) * Millimetre, 0});
    for (std::size_t p = 0; p < pieces; ++p)
        problem.pieces.push_back(
            {Mm(100) + static_cast<Length>(p) * Mm(5800) / static_cast<Length>(pieces), 1});
    return problem;
}

// Every piece on a bar once, and no bar past its length.
void ExpectWhole(const cutting::Problem& problem, const cutting::Plan& plan) {
    EXPECT_TRUE(plan.unplaced.empty());
    std::map<Length, std::size_t> wanted;
    for (const cutting::Piece& piece : problem.pieces)
        wanted[piece.length] += piece.count;
    std::map<Length, std::size_t> cut;
    for (const cutting::Pattern& pattern : plan.patterns) {
        const Length pieces =
            std::accumulate(pattern.pieces.begin(), pattern.pieces.end(), Length{0});
        EXPECT_LE(problem.settings.trim + pieces +
                      static_cast<Length>(pattern.pieces.size() - 1) * problem.settings.kerf,
                  problem.stock[pattern.stock].length);
        for (Length piece : pattern.pieces)
            cut[piece] += pattern.bars;
    }
    EXPECT_EQ(cut, wanted);
}

// 3000 lengths that first-fit decreasing cuts at the bound: the progress is
// told while the first plans are made, not only once they are.
TEST(PlanCuts, TellsTheProgressWhileMakingTheFirstPlan) {
    const cutting::Problem problem = ManyLengths(3000, 1);
    std::size_t told = 0;
    const cutting::Plan plan = cutting::PlanCuts(problem, [&](double) {
        ++told;
        return true;
    });
    EXPECT_TRUE(plan.optimal);
    EXPECT_GT(told, 10u);
}

// Stopped in each stage, from the first bars of first-fit decreasing on, a
// plan is whole all the same.
TEST(PlanCuts, StoppedInAnyStageGivesAWholePlan) {
    for (const std::size_t stocks : {1, 20}) {
        const cutting::Problem problem = ManyLengths(10000, stocks);
        for (const std::size_t stopAt : {1, 2, 5, 40}) {
            SCOPED_TRACE(testing::Message() << stocks << " stock lengths, stopped at " << stopAt);
            std::size_t told = 0;
            const cutting::Plan plan =
                cutting::PlanCuts(problem, [&](double) { return ++told < stopAt; });
            EXPECT_EQ(told, stopAt);
            ExpectWhole(problem, plan);
        }
    }
}

} // namespace
