// The cut plan's quality and speed on OR-Library's uniform bin-packing
// instances (Falkenauer's class: whole sizes uniform in [20, 100], capacity
// 150, no kerf, no trim). The 20 instances of 120 pieces are the published
// ones (bench/data/binpack1.txt, with the best known number of bins of
// each); those of 250 and 1000 pieces are drawn here the same way with fixed
// seeds. Each plan is compared with first-fit decreasing and the lower bound
// L2. Counters: `bars` of the plan, `ffd` of first-fit decreasing (the search
// stopped at once), `bound`, `optimal` (1 where the plan meets the bound),
// `valid` (1 where every bar holds its pieces and every piece is cut once),
// and for the published instances `best` and `reached` (1 where `bars` is at
// most the best known: the file's figures of u120_08 and u120_19, 51 and 50,
// are a bar above their optimum).
//   build/bench/cut_plan_bench --benchmark_counters_tabular=true

#include "cutting/cut_plan.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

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

struct Published {
    std::string name;
    cutting::Problem problem;
    std::size_t best = 0;
};

// OR-Library's format: the number of instances, then per instance its name,
// a line "capacity pieces best" and one size per line.
std::vector<Published> ReadPublished(const char* path) {
    std::ifstream in(path);
    std::size_t count = 0;
    if (!(in >> count))
        throw std::runtime_error(std::string("cannot read ") + path);
    std::vector<Published> instances(count);
    for (Published& instance : instances) {
        cutting::Length capacity = 0;
        std::size_t pieces = 0;
        in >> instance.name >> capacity >> pieces >> instance.best;
        instance.problem.stock = {{capacity, 0}};
        for (std::size_t i = 0; i < pieces; ++i) {
            cutting::Length size = 0;
            in >> size;
            instance.problem.pieces.push_back({size, 1});
        }
        if (!in)
            throw std::runtime_error(std::string("cannot read ") + path);
    }
    return instances;
}

// Whether the plan cuts every piece of a problem of one stock length, no
// kerf and no trim, exactly once, and no bar beyond its length.
bool Valid(const cutting::Problem& problem, const cutting::Plan& plan) {
    std::map<cutting::Length, std::size_t> wanted;
    for (const cutting::Piece& piece : problem.pieces)
        wanted[piece.length] += piece.count;
    std::map<cutting::Length, std::size_t> cut;
    for (const cutting::Pattern& pattern : plan.patterns) {
        cutting::Length used = 0;
        for (const cutting::Length piece : pattern.pieces) {
            used += piece;
            cut[piece] += pattern.bars;
        }
        if (used > problem.stock.front().length)
            return false;
    }
    return cut == wanted && plan.unplaced.empty();
}

void Plan(benchmark::State& state, const cutting::Problem& problem) {
    cutting::Plan plan;
    for (auto _ : state)
        plan = cutting::PlanCuts(problem);
    const cutting::Plan firstFit = cutting::PlanCuts(problem, [](double) { return false; });
    state.counters["bars"] = static_cast<double>(plan.bars);
    state.counters["ffd"] = static_cast<double>(firstFit.bars);
    state.counters["bound"] = static_cast<double>(plan.lowerBoundBars);
    state.counters["optimal"] = plan.optimal ? 1 : 0;
    state.counters["valid"] = Valid(problem, plan) ? 1 : 0;
}

void PlanPublished(benchmark::State& state, const Published& instance) {
    Plan(state, instance.problem);
    state.counters["best"] = static_cast<double>(instance.best);
    state.counters["reached"] = state.counters["bars"] <= state.counters["best"] ? 1 : 0;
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
    static const std::vector<Published> published = ReadPublished(PUBLISHED_INSTANCES);
    for (const Published& instance : published) {
        benchmark::RegisterBenchmark(instance.name.c_str(), PlanPublished, instance)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    static std::vector<cutting::Problem> drawn;
    for (const std::size_t pieces : {250, 1000}) {
        for (int i = 0; i < Instances; ++i)
            drawn.push_back(Instance(pieces, static_cast<std::uint64_t>(i)));
    }
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const std::size_t number = i % Instances;
        const std::string name = "u" + std::to_string(drawn[i].pieces.size()) + "_drawn_" +
                                 (number < 10 ? "0" : "") + std::to_string(number);
        benchmark::RegisterBenchmark(name.c_str(), Plan, drawn[i])
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    return true;
}();

} // namespace
