#pragma once

// The answer for one pipe: what the calculator window's two result boxes show
// for the same inputs, with their captions, or as one JSON object.

#include "estimate/list/position.h"

#include <optional>
#include <string>

namespace cli {

struct PipeAnswer {
    std::string out;   // for standard output
    std::string fault; // why the inputs describe no pipe; empty when they do
};

// With a wanted mass, the count is the fewest pieces that make it, and the
// answer says it with the pieces' metres.
PipeAnswer AnswerPipe(const estimate::Position& pipe, bool json,
                      const std::optional<std::string>& wantedMass = std::nullopt);

} // namespace cli
