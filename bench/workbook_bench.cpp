// The list as a workbook: the core's content of a 10 000-row list with an
// offer, and its XLSX file, which should take well under a second.

#include "estimate/formats/list_workbook.h"
#include "long_list.h"
#include "xlsx/workbook_file.h"

#include <benchmark/benchmark.h>

namespace {

estimate::PositionList TenThousandRows() {
    estimate::PositionList list;
    list.assign(LongList(10'000));
    return list;
}

estimate::Offer MarkedUpOffer() {
    estimate::Offer offer;
    offer.customer = "ООО «Ромашка»";
    offer.vatRate = "22";
    offer.markup = "5";
    return offer;
}

void WorkbookContent(benchmark::State& state) {
    const estimate::PositionList list = TenThousandRows();
    const estimate::Offer offer = MarkedUpOffer();
    for (auto _ : state)
        benchmark::DoNotOptimize(estimate::ListWorkbook(list, offer, {2026, 3, 7}, 0));
}
BENCHMARK(WorkbookContent)->Unit(benchmark::kMillisecond);

void WorkbookFile(benchmark::State& state) {
    const estimate::Workbook workbook =
        estimate::ListWorkbook(TenThousandRows(), MarkedUpOffer(), {2026, 3, 7}, 0);
    for (auto _ : state) {
        const xlsx::WorkbookFile file = xlsx::WorkbookFileOf(workbook);
        if (!file.ok())
            state.SkipWithError(file.error.c_str());
        state.counters["bytes"] = static_cast<double>(file.bytes.size());
    }
}
BENCHMARK(WorkbookFile)->Unit(benchmark::kMillisecond);

} // namespace
