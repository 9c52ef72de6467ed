#include "calc/pipe.h"

#include "calc/number_text.h"
#include "calc/pipe_evaluation.h"
#include "calc/shape_inputs.h"

namespace calc {

PipeResults ComputePipe(const PipeInputs& inputs) {
    const PipeEvaluation evaluation = EvaluatePipe(inputs);
    if (!evaluation.valid())
        return {std::string{}, std::string{}};
    std::optional<std::string> lateralArea;
    if (HasLateralArea(inputs.shape))
        lateralArea = TextFromNumber(evaluation.roundedLateralArea);
    return {std::move(lateralArea), TextFromNumber(evaluation.roundedMass)};
}

} // namespace calc
