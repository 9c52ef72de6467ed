// A list of a million rows in the list window: opening its document, one edit
// of it, and importing a 77 MB CSV file. What counts is what the window's
// thread spends: "longest_freeze_ms" is the longest time between two ticks
// of a 5 ms timer while the action runs, and for an edit the call itself,
// which returns once the list is changed and handed to the writer. Peak
// memory is the process's, list and undo steps included.

#include "bench/long_list.h"
#include "calc/count_text.h"
#include "encoding/utf8.h"
#include "estimate/formats/document.h"
#include "estimate/formats/list_csv.h"
#include "ui/estimate/estimate_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr std::size_t MillionRows = 1'000'000;
// 730 000 rows of the export are 77 MB, the size of the list that froze the
// window for 12 s.
constexpr std::size_t ImportedRows = 730'000;

class NoCalculator : public ui::estimate::CalculatorLink {
public:
    ui::estimate::CalculatorPipe currentPipe() override { return {}; }
    void showInCalculator(const estimate::Position&) override {}
};

void Write(const QString& path, const std::string& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// The folder of the kept list and the files read, made once.
struct Files {
    QTemporaryDir folder;
    QString kept = folder.filePath("smeta.json");
    QString document = folder.filePath("million.json");
    QString csv = folder.filePath("import.csv");

    Files() {
        Write(document, estimate::DocumentBytes({.rows = LongList(MillionRows)}));
        estimate::PositionList imported;
        imported.assign(LongList(ImportedRows));
        Write(csv, estimate::ExportCsv(imported));
    }
};

// Each benchmark starts from an empty kept list.
Files& TheFiles() {
    static Files files;
    QFile::remove(files.kept);
    return files;
}

// The longest the event loop waited between two ticks while `action` ran.
double LongestFreezeMs(const std::function<void()>& action) {
    QElapsedTimer since;
    since.start();
    qint64 longest = 0;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout,
                     [&] { longest = std::max(longest, since.restart()); });
    tick.start();
    action();
    return static_cast<double>(std::max(longest, since.elapsed()));
}

// The memory the process holds now, in MiB.
double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

void SetPeakMemory(benchmark::State& state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void OpenMillionRows(benchmark::State& state) {
    Files& files = TheFiles();
    NoCalculator calculator;
    ui::estimate::EstimateWindow window(calculator, files.kept);
    const double before = ResidentMiB();
    double list = 0;
    double freeze = 0;
    for (auto _ : state) {
        freeze = std::max(freeze, LongestFreezeMs([&] {
                              if (!window.openDocument(files.document))
                                  state.SkipWithError("not opened");
                          }));
        state.PauseTiming();
        window.finishSaving();
        list = std::max(list, ResidentMiB() - before);
        window.undoStack().undo();
        window.finishSaving();
        state.ResumeTiming();
    }
    state.counters["longest_freeze_ms"] = freeze;
    state.counters["list_MiB"] = list; // the million rows shown, and the list undo keeps
    SetPeakMemory(state);
}
BENCHMARK(OpenMillionRows)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void EditOneOfMillionRows(benchmark::State& state) {
    Files& files = TheFiles();
    NoCalculator calculator;
    ui::estimate::EstimateWindow window(calculator, files.kept);
    window.openDocument(files.document);
    window.finishSaving();
    ui::estimate::PositionModel& model = window.model();
    int edit = 0;
    for (auto _ : state) {
        const QModelIndex name = model.index(500'000, static_cast<int>(estimate::ListColumn::Name));
        model.setData(name, encoding::FromUtf8("Правка " + calc::TextFromCount(++edit)),
                      Qt::EditRole);
        state.PauseTiming();
        window.finishSaving(); // the writer's time, not the window's
        state.ResumeTiming();
    }
    SetPeakMemory(state);
}
BENCHMARK(EditOneOfMillionRows)->Unit(benchmark::kMillisecond)->Iterations(5);

void Import77MbCsv(benchmark::State& state) {
    Files& files = TheFiles();
    NoCalculator calculator;
    ui::estimate::EstimateWindow window(calculator, files.kept);
    double freeze = 0;
    for (auto _ : state) {
        freeze = std::max(freeze, LongestFreezeMs([&] {
                              if (!window.importCsv(files.csv))
                                  state.SkipWithError("not imported");
                          }));
        state.PauseTiming();
        window.finishSaving();
        window.undoStack().undo();
        window.finishSaving();
        state.ResumeTiming();
    }
    state.counters["longest_freeze_ms"] = freeze;
    state.counters["MB"] = static_cast<double>(QFile(files.csv).size()) / 1e6;
    SetPeakMemory(state);
}
BENCHMARK(Import77MbCsv)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window keeps its layout with QSettings: never in the user's files.
    const QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
