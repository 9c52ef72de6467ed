/*
 * Turns a pipe evaluation into the texts of the two result boxes; ComputePipe evaluates the inputs
 * first.
 */
#include "calc/pipe.h"

#include "calc/number_text.h"
#include "calc/pipe_evaluation.h"
#include "calc/shape_inputs.h"

namespace calc {

PipeResults ResultTexts(ShapeKind shape, const PipeEvaluation& evaluation) {
    // Any fault gives two empty texts instead of an error.
    if (!evaluation.valid())
        return {std::string{}, std::string{}};
    std::optional<std::string> lateralArea;
    // Otherwise left without a value, so the lateral-area box keeps its text.
    if (HasLateralArea(shape))
        lateralArea = TextFromNumber(evaluation.roundedLateralArea);
    return {std::move(lateralArea), TextFromNumber(evaluation.roundedMass)};
}

PipeResults ComputePipe(const PipeInputs& inputs) {
    return ResultTexts(inputs.shape, EvaluatePipe(inputs));
}

} // namespace calc
