// Speed of the calculation sheet: a list of 1,000 positions, every shape with
// its drawing, exported to PDF must take well under two seconds.

#include "ui/sheet/sheet_pdf.h"

#include <QBuffer>
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

// Builds size rows with shape kinds 0 to 3 in turn, alloys 0 to 81, and dimensions and count that
// vary with n = i % 50 + 1. Every third row gets a price. For example, row 0 gets inputs "21",
// "11", "1,5", "3", "6000", "1".
estimate::PositionList List(int size) {
    std::vector<estimate::ListRow> rows(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) {
        estimate::Position& position = rows[static_cast<std::size_t>(i)].position;
        const std::string n = std::to_string(i % 50 + 1);
        position.name = "Позиция заказа " + std::to_string(i + 1);
        position.shape = static_cast<calc::ShapeKind>(i % 4);
        position.inputs = {"2" + n, "1" + n, "1,5", "3", "6000", n};
        position.alloy = static_cast<std::size_t>(i % 82);
        position.decimals = "2";
        position.price = i % 3 == 0 ? "310,5" : "";
    }
    estimate::PositionList list;
    list.assign(std::move(rows));
    return list;
}

void SheetToPdf(benchmark::State& state) {
    // The list is built once, outside the loop, so only the export is timed.
    const estimate::PositionList list = List(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Each iteration writes the whole PDF into a fresh buffer. bytes keeps the size of the
        // last run.
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        // A fixed date keeps the input the same on every run.
        if (!ui::sheet::WriteSheetPdf(out, list, QDate(2025, 3, 7)))
            state.SkipWithError("the sheet was not written");
        bytes = static_cast<std::size_t>(out.size());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

BENCHMARK(SheetToPdf)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

// offscreen is set only when QT_QPA_PLATFORM is unset, so a platform chosen by the caller stands.
// The application object exists before any benchmark runs.
int main(int argc, char** argv) {
    // Fonts and painting need the application object, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
