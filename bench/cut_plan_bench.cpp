// The cut plan's quality and speed on bin-packing instances of the kind of
// OR-Library's uniform class (Falkenauer's u120, u250, u1000): whole sizes
// drawn uniformly from [20, 100], capacity 150, no kerf, no trim. The
// published files are not reachable from this machine, so the instances are
// drawn here with fixed seeds, 20 of each size, and each plan is compared
// with first-fit decreasing and the lower bound L2. Counters: `bars` of the
// plan, `ffd` of first-fit decreasing (the search stopped at once), `bound`,
// `optimal` (1 where the plan meets the bound).
//   build/bench/cut_plan_bench --benchmark_counters_tabular=true

#include "cutting/cut_plan.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>

namespace {

constexpr cutting::Length Capacity = 150;
constexpr cutting::Length Smallest = 20;
constexpr cutting::Length Largest = 100;
constexpr int Instances = 20;

// A generator of our own, so that the instances are the same with every
// standard library.
cutting::Problem Instance(std::size_t pieces, std::uint64_t seed) {
    cutting::Problem problem;
    problem.stock = {{Capacity, 0}};
    std::uint64_t state = seed * 0x9E3779B97F4A7C15ULL + 1;
    for (std::size_t i = 0; i < pieces; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const auto drawn = static_cast<cutting::Length>((state >> 33) % (Largest - Smallest + 1));
        problem.pieces.push_back({Smallest + drawn, 1});
    }
    return problem;
}

void Plan(benchmark::State& state, std::size_t pieces, int instance) {
    const cutting::Problem problem = Instance(pieces, static_cast<std::uint64_t>(instance));
    cutting::Plan plan;
    for (auto _ : state)
        plan = cutting::PlanCuts(problem);
    const cutting::Plan firstFit = cutting::PlanCuts(problem, [](double) { return false; });
    state.counters["bars"] = static_cast<double>(plan.bars);
    state.counters["ffd"] = static_cast<double>(firstFit.bars);
    state.counters["bound"] = static_cast<double>(plan.lowerBoundBars);
    state.counters["optimal"] = plan.optimal ? 1 : 0;
}

// A cut list as an order has it: a few lengths in millimetres, many of
// each, kerf 3 mm on bars of 6 m, where the bound is seldom met and the
// search runs all its tries: the longest a group takes.
void OrderOfLengths(benchmark::State& state) {
    cutting::Problem problem;
    problem.stock = {{6000 * cutting::Millimetre, 0}};
    problem.settings.kerf = 3 * cutting::Millimetre;
    for (const cutting::Length millimetres : {1850, 2400, 640, 1210, 3100, 455, 980, 2750}) {
        problem.pieces.push_back(
            {millimetres * cutting::Millimetre, static_cast<std::size_t>(state.range(0)) / 8});
    }
    cutting::Plan plan;
    for (auto _ : state)
        plan = cutting::PlanCuts(problem);
    state.counters["bars"] = static_cast<double>(plan.bars);
    state.counters["bound"] = static_cast<double>(plan.lowerBoundBars);
    state.counters["optimal"] = plan.optimal ? 1 : 0;
    state.counters["patterns"] = static_cast<double>(plan.patterns.size());
}
BENCHMARK(OrderOfLengths)
    ->Arg(248)
    ->Arg(1000)
    ->Arg(cutting::MostPieces)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

const bool Registered = [] {
    for (const std::size_t pieces : {120, 250, 1000}) {
        for (int i = 0; i < Instances; ++i) {
            const std::string name =
                "u" + std::to_string(pieces) + "_" + (i < 10 ? "0" : "") + std::to_string(i);
            benchmark::RegisterBenchmark(name.c_str(), Plan, pieces, i)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }
    }
    return true;
}();

} // namespace
