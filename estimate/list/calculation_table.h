#pragma once

// The calculator's "Копировать расчёт": one pipe as captions and values, with
// the list's column titles and texts wherever the list has the same value,
// so that a calculation and a list paste alike into one spreadsheet.

#include "calc/shape_inputs.h"
#include "estimate/formats/clipboard_table.h"
#include "estimate/list/position.h"

#include <array>
#include <string>
#include <vector>

namespace estimate {

// The section, each dimension under the caption given for it (the
// calculator window's; an empty caption leaves the input out), then the
// length, the count, the alloy with its density, the lateral area in m² and
// the mass, as the list titles and shows them. The position must describe a
// pipe. Each line is a caption cell and a value cell.
std::vector<ClipboardRow>
CalculationLines(const Position& position,
                 const std::array<std::string, calc::PipeInputCount>& captions);

} // namespace estimate
