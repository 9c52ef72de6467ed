// A list of 10 000 pipes: loading its document, computing every row,
// exporting it to CSV and importing that back must each stay under 100 ms.

#include "bench/long_list.h"
#include "estimate/formats/document.h"
#include "estimate/formats/list_csv.h"
#include "estimate/list/position_list.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

// Every benchmark here builds its rows with LongList of this count, so all five time the same
// list.
constexpr std::size_t ListRows = 10000;

// Builds the computed list before a loop starts, so ExportCsv and ImportCsv time only the
// conversion and not the assignment.
estimate::PositionList Listed() {
    estimate::PositionList list;
    list.assign(LongList(ListRows));
    return list;
}

void LoadDocument(benchmark::State& state) {
    // The document bytes are made once. The loop then times reading them and assigning the rows,
    // and taking totals uses the result.
    const std::string bytes = estimate::DocumentBytes({.rows = LongList(ListRows)});
    for (auto _ : state) {
        // A fresh list in every iteration, so each load fills an empty list.
        estimate::PositionList list;
        list.assign(estimate::ReadDocument(bytes).document.rows);
        benchmark::DoNotOptimize(list.totals());
    }
}
BENCHMARK(LoadDocument)->Unit(benchmark::kMillisecond);

// The same assignment as LoadDocument on rows already in memory: the difference between the two is
// the cost of reading the document.
void Recompute(benchmark::State& state) {
    const std::vector<estimate::ListRow> rows = LongList(ListRows);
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
    // The CSV is the exporter's own output, so the import reads back exactly what ExportCsv
    // writes.
    const std::string csv = estimate::ExportCsv(Listed());
    for (auto _ : state)
        benchmark::DoNotOptimize(estimate::ImportCsv(estimate::csv::ReaderOf(csv)));
}
BENCHMARK(ImportCsv)->Unit(benchmark::kMillisecond);

void SaveDocument(benchmark::State& state) {
    // The document is built once, so only DocumentBytes is timed.
    const estimate::ListDocument document{.rows = LongList(ListRows)};
    for (auto _ : state)
        benchmark::DoNotOptimize(estimate::DocumentBytes(document));
}
BENCHMARK(SaveDocument)->Unit(benchmark::kMillisecond);

} // namespace
