#pragma once

// What the list window asks of the calculator window. The calculator stands
// above the list in the libraries' layers, so it hands the list window this
// link instead of the list window reaching up to it.

#include "estimate/list/position.h"
#include "ui/sheet/list_core.h"

#include <string>

namespace ui::estimate {

struct CalculatorPipe {
    core::Position position;
    std::string fault; // why the calculator shows no results; empty when it does
};

class CalculatorLink {
public:
    virtual ~CalculatorLink() = default;

    // The pipe the calculator window shows now.
    virtual CalculatorPipe currentPipe() = 0;

    // Brings the calculator window up with the position in its controls,
    // which then computes and shows it.
    virtual void showInCalculator(const core::Position& position) = 0;
};

} // namespace ui::estimate
