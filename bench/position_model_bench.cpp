// Deleting 20 000 of 40 000 rows through the list window's model and undo
// stack, and undoing it: each must stay under a second, for rows that stand
// together and for rows scattered through the list (every other one).

#include "calc/number_text.h"
#include "ui/estimate/position_commands.h"
#include "ui/estimate/position_model.h"

#include <QUndoStack>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr std::size_t ListRows = 40000;
constexpr std::size_t Deleted = 20000;

std::vector<estimate::ListRow> LongList() {
    std::vector<estimate::ListRow> rows(ListRows);
    for (std::size_t i = 0; i < ListRows; ++i) {
        estimate::Position& position = rows[i].position;
        position.name = "Позиция " + calc::TextFromNumber(static_cast<double>(i));
        position.shape = static_cast<calc::ShapeKind>(i % calc::ShapeKindCount);
        position.inputs = {"40", "20", "1,5", "3", "6000", "3"};
        position.alloy = i % 82;
        position.decimals = "2";
    }
    return rows;
}

// Argument 0: the first half of the list; 1: every other row.
std::vector<std::size_t> DeletedRows(const benchmark::State& state) {
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < Deleted; ++i)
        rows.push_back(state.range(0) == 0 ? i : 2 * i);
    return rows;
}

// Deletes the rows and undoes it, timing one of the two.
enum class Timed : bool { Delete, Undo };

void DeleteAndUndo(benchmark::State& state, Timed timed) {
    QUndoStack undo;
    ui::estimate::PositionModel model(undo);
    model.insertPositions(0, LongList());
    const std::vector<std::size_t> rows = DeletedRows(state);
    for (auto _ : state) {
        if (timed == Timed::Undo)
            state.PauseTiming();
        undo.push(new ui::estimate::RemovePositions(model, rows));
        if (timed == Timed::Undo)
            state.ResumeTiming();
        else
            state.PauseTiming();
        undo.undo();
        if (timed == Timed::Delete)
            state.ResumeTiming();
    }
}

void DeleteRows(benchmark::State& state) {
    DeleteAndUndo(state, Timed::Delete);
}
BENCHMARK(DeleteRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void UndoDeleteRows(benchmark::State& state) {
    DeleteAndUndo(state, Timed::Undo);
}
BENCHMARK(UndoDeleteRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
