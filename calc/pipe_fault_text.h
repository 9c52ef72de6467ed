#pragma once

// What the program says, in Russian, when inputs describe no pipe: the same
// words in the window, in the list and from the command line.

#include "calc/pipe.h"
#include "calc/pipe_evaluation.h"

#include <string_view>

namespace calc {

// The main dimension is a diameter, a side, a width or an area, so the shape
// names it. Empty for PipeFault::None.
std::string_view PipeFaultText(PipeFault fault, ShapeKind shape);

} // namespace calc
