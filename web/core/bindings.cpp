// The core as the browser sees it: the calculation and the alloy catalogue,
// bound for JavaScript. Texts pass as they are, with their decimal comma;
// what a number text means is decided here, by the same code as on the
// desktop, never in the page.

#include "alloys/alloy_catalogue.h"
#include "alloys/alloy_lookup.h"
#include "calc/key_filter.h"
#include "calc/number_text.h"
#include "calc/pipe.h"
#include "calc/pipe_evaluation.h"
#include "calc/pipe_fault_text.h"
#include "calc/shape_inputs.h"

#include <emscripten/bind.h>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double NoNumber = std::numeric_limits<double>::quiet_NaN();

// Embind has no optional: a lateral area that the window's box would keep
// (the given-area shape) is told by a flag.
struct PipeAnswer {
    std::string lateralArea;
    bool keepsLateralArea = false;
    std::string mass;
    std::string reason; // empty where the inputs describe a pipe
};

PipeAnswer EvaluatePipe(int shape, double density, const std::string& mainDimension,
                        const std::string& height, const std::string& wall,
                        const std::string& cornerRadius, const std::string& length,
                        const std::string& count, const std::string& decimals) {
    const auto kind = static_cast<calc::ShapeKind>(shape);
    const calc::PipeInputs inputs{kind,         density, mainDimension, height,  wall,
                                  cornerRadius, length,  count,         decimals};
    const calc::PipeEvaluation evaluation = calc::EvaluatePipe(inputs);
    calc::PipeResults texts = calc::ResultTexts(kind, evaluation);
    return {texts.lateralArea.value_or(std::string()), !texts.lateralArea.has_value(),
            std::move(texts.mass), std::string(calc::PipeFaultText(evaluation.fault, kind))};
}

int FindAlloy(const std::string& text) {
    const std::optional<std::size_t> position = alloys::FindAlloy(text);
    return position ? static_cast<int>(*position) : -1;
}

struct AlloyEntry {
    std::string listText;
    std::string first;
    std::string second;
    std::string densityText;
    double density = 0.0;
};

std::vector<AlloyEntry> Alloys() {
    std::vector<AlloyEntry> entries;
    for (std::size_t position = 0; position < alloys::AlloyCount; ++position) {
        const alloys::Alloy& alloy = alloys::AlloyCatalogue[position];
        const alloys::Designations designations = alloys::AlloyDesignations(position);
        entries.push_back({std::string(alloy.listText), std::string(designations.first),
                           std::string(designations.second), std::string(alloy.densityText),
                           alloy.density});
    }
    return entries;
}

// Every reason the calculation can give for a shape, in the order of the
// steps that find them.
std::vector<std::string> Reasons(int shape) {
    std::vector<std::string> reasons;
    for (auto fault = static_cast<int>(calc::PipeFault::None) + 1;
         fault <= static_cast<int>(calc::PipeFault::NoDensity); ++fault) {
        reasons.emplace_back(calc::PipeFaultText(static_cast<calc::PipeFault>(fault),
                                                 static_cast<calc::ShapeKind>(shape)));
    }
    return reasons;
}

// What the page shows and lets through follows the window: the inputs a
// shape reads, and the characters a box takes.
bool UsesInput(int shape, int input) {
    return calc::UsesInput(static_cast<calc::ShapeKind>(shape),
                           static_cast<calc::PipeInput>(input));
}

bool HasLateralArea(int shape) {
    return calc::HasLateralArea(static_cast<calc::ShapeKind>(shape));
}

bool KeyPasses(int code, int input) {
    const auto character = static_cast<char16_t>(code);
    return code >= 0 && code <= 0xFFFF &&
           calc::KeyFilter(character,
                           calc::AllowedCharacters(static_cast<calc::PipeInput>(input))) != 0;
}

// The conversions, for the tests that run the core's tables here too. NaN
// stands for a failure: neither gives NaN otherwise.
double NumberFromText(const std::string& text) {
    return calc::NumberFromText(text).value_or(NoNumber);
}

double RoundToDecimals(double value, const std::string& decimals) {
    return calc::RoundToDecimals(value, decimals).value_or(NoNumber);
}

} // namespace

EMSCRIPTEN_BINDINGS(vemlo_core) {
    using namespace emscripten;
    value_object<PipeAnswer>("PipeAnswer")
        .field("lateralArea", &PipeAnswer::lateralArea)
        .field("keepsLateralArea", &PipeAnswer::keepsLateralArea)
        .field("mass", &PipeAnswer::mass)
        .field("reason", &PipeAnswer::reason);
    value_object<AlloyEntry>("AlloyEntry")
        .field("listText", &AlloyEntry::listText)
        .field("first", &AlloyEntry::first)
        .field("second", &AlloyEntry::second)
        .field("densityText", &AlloyEntry::densityText)
        .field("density", &AlloyEntry::density);
    register_vector<AlloyEntry>("AlloyEntries");
    register_vector<std::string>("Texts");
    function("evaluatePipe", &EvaluatePipe);
    function("findAlloy", &FindAlloy);
    function("alloys", &Alloys);
    function("reasons", &Reasons);
    function("usesInput", &UsesInput);
    function("hasLateralArea", &HasLateralArea);
    function("keyPasses", &KeyPasses);
    function("numberFromText", &NumberFromText);
    function("textFromNumber", &calc::TextFromNumber);
    function("roundToDecimals", &RoundToDecimals);
}
