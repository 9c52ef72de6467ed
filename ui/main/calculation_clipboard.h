#pragma once

// "Копировать расчёт": the calculation as a short text of captions and
// values, one per line with a tab between them, and as a one-row table that a
// spreadsheet pastes as cells with numbers.

#include "ui/main/calculator_snapshot.h"

#include <QMimeData>
#include <memory>

namespace ui::main {

// The snapshot must show results.
std::unique_ptr<QMimeData> CalculationMimeData(const CalculatorSnapshot& snapshot);

} // namespace ui::main
