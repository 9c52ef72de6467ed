// Speed of the calculation core: one recomputation per keystroke must stay
// far below anything a user could notice.

#include "calc/number_text.h"
#include "calc/pipe.h"

#include <benchmark/benchmark.h>

namespace {

// DoNotOptimize keeps each result, so the whole computation runs in every iteration and is not
// dropped as unused.
void ComputePipe(benchmark::State& state, calc::PipeInputs inputs) {
    for (auto _ : state)
        benchmark::DoNotOptimize(calc::ComputePipe(inputs));
}

// Each capture runs the same benchmark on one shape kind, with the inputs written as text, as the
// calculator's boxes hold them.
BENCHMARK_CAPTURE(ComputePipe, Round,
                  calc::PipeInputs{calc::ShapeKind::Round, 2.7, "20", "", "2", "", "1000", "1",
                                   "2"});
BENCHMARK_CAPTURE(ComputePipe, Square,
                  calc::PipeInputs{calc::ShapeKind::Square, 2.7, "40", "", "2", "3", "6000", "10",
                                   "3"});
BENCHMARK_CAPTURE(ComputePipe, Rectangular,
                  calc::PipeInputs{calc::ShapeKind::Rectangular, 2.71, "60", "40", "3", "4", "6000",
                                   "5", "2"});
BENCHMARK_CAPTURE(ComputePipe, GivenArea,
                  calc::PipeInputs{calc::ShapeKind::GivenArea, 2.7, "150,5", "", "", "", "6000",
                                   "2", "1"});
// The inputs match Round except the third text, "10,5". This times the case the name calls an
// invalid wall.
BENCHMARK_CAPTURE(ComputePipe, InvalidWall,
                  calc::PipeInputs{calc::ShapeKind::Round, 2.7, "20", "", "10,5", "", "1000", "1",
                                   "2"});

void NumberFromText(benchmark::State& state) {
    // The literal is parsed again in every iteration, decimal comma included.
    for (auto _ : state)
        benchmark::DoNotOptimize(calc::NumberFromText("62831,8530717958"));
}
BENCHMARK(NumberFromText);

void TextFromNumber(benchmark::State& state) {
    // Passing value through DoNotOptimize in each iteration stops the compiler from treating it as
    // a constant and moving the conversion out of the loop.
    double value = 62831.8530717958;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(calc::TextFromNumber(value));
    }
}
BENCHMARK(TextFromNumber);

void RoundToDecimals(benchmark::State& state) {
    double value = 62831.8530717958;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        // The number of decimals is also given as text, "2".
        benchmark::DoNotOptimize(calc::RoundToDecimals(value, "2"));
    }
}
BENCHMARK(RoundToDecimals);

} // namespace
