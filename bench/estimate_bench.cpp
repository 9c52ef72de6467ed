// A list of 10 000 pipes: loading its document, computing every row,
// exporting it to CSV and importing that back must each stay under 100 ms.

#include "calc/number_text.h"
#include "estimate/document.h"
#include "estimate/list_csv.h"
#include "estimate/position_list.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

constexpr std::size_t ListRows = 10000;

// Every shape, with dimensions, lengths and alloys that change from row to row.
std::vector<estimate::ListRow> LongList() {
    std::vector<estimate::ListRow> rows(ListRows);
    const auto text = [](std::size_t n) { return calc::TextFromNumber(static_cast<double>(n)); };
    for (std::size_t i = 0; i < ListRows; ++i) {
        estimate::Position& position = rows[i].position;
        const std::string n = text(i % 97);
        position.name = "Позиция " + text(i);
        position.shape = static_cast<calc::ShapeKind>(i % calc::ShapeKindCount);
        position.inputs = {"4" + n, "2" + n, "1,5", "3", "600" + n, text(1 + i % 9)};
        position.alloy = i % 82;
        position.decimals = text(i % 4);
        position.pricePerKilogram = i % 3 == 0 ? "350,5" : "";
    }
    return rows;
}

estimate::PositionList Listed() {
    estimate::PositionList list;
    list.assign(LongList());
    return list;
}

void LoadDocument(benchmark::State& state) {
    const std::string bytes = estimate::DocumentBytes(LongList());
    for (auto _ : state) {
        estimate::PositionList list;
        list.assign(estimate::ReadDocument(bytes).rows);
        benchmark::DoNotOptimize(list.totals());
    }
}
BENCHMARK(LoadDocument)->Unit(benchmark::kMillisecond);

void Recompute(benchmark::State& state) {
    const std::vector<estimate::ListRow> rows = LongList();
    for (auto _ : state) {
        estimate::PositionList list;
        list.assign(rows);
        benchmark::DoNotOptimize(list.totals());
    }
}
BENCHMARK(Recompute)->Unit(benchmark::kMillisecond);

void ExportCsv(benchmark::State& state) {
    const estimate::PositionList list = Listed();
    for (auto _ : state)
        benchmark::DoNotOptimize(estimate::ExportCsv(list));
}
BENCHMARK(ExportCsv)->Unit(benchmark::kMillisecond);

void ImportCsv(benchmark::State& state) {
    const std::string csv = estimate::ExportCsv(Listed());
    for (auto _ : state)
        benchmark::DoNotOptimize(estimate::ImportCsv(estimate::csv::ReaderOf(csv)));
}
BENCHMARK(ImportCsv)->Unit(benchmark::kMillisecond);

void SaveDocument(benchmark::State& state) {
    const std::vector<estimate::ListRow> rows = LongList();
    for (auto _ : state)
        benchmark::DoNotOptimize(estimate::DocumentBytes(rows));
}
BENCHMARK(SaveDocument)->Unit(benchmark::kMillisecond);

} // namespace
