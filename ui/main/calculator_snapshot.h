#pragma once

// What the calculator window shows at one moment, as the list and the
// clipboard take it: the shape, the texts of the boxes that shape reads, the
// alloy's catalogue position, the decimals text, the captions the window
// gives the boxes, and the mass exactly as shown.

#include "calc/pipe.h"
#include "estimate/list/position.h"
#include "ui/sheet/list_core.h"

#include <array>
#include <string>

namespace ui::main {

struct CalculatorSnapshot {
    core::Position position;
    // The caption of each box, empty for the boxes the shape does not read.
    std::array<std::string, calc::PipeInputCount> captions;
    std::string mass; // Текст8

    // Why the window shows no results, in Russian; empty when it shows them.
    std::string fault() const;
};

} // namespace ui::main
