// The core as the browser sees it: the alloy catalogue, the shapes' names,
// the reasons, what a shape shows and a box lets through, and the number
// conversions, bound for JavaScript by embind. The calculation itself has a
// path of its own (pipe_call.cpp). Texts pass as they are, with their decimal
// comma; what a number text means is decided by the same code as on the
// desktop, never in the page.

#include "alloys/alloy_catalogue.h"
#include "alloys/alloy_lookup.h"
#include "alloys/alloy_texts.h"
#include "calc/key_filter.h"
#include "calc/number_text.h"
#include "calc/pipe_evaluation.h"
#include "calc/pipe_fault_text.h"
#include "calc/shape_inputs.h"
#include "calc/shape_names.h"
#include "calc/spoken_result.h"
#include "text/folded.h"

#include <emscripten/bind.h>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr double NoNumber = std::numeric_limits<double>::quiet_NaN();

int FindAlloy(const std::string& text) {
    const std::optional<std::size_t> position = alloys::FindAlloy(text);
    return position ? static_cast<int>(*position) : -1;
}

struct AlloyEntry {
    std::string listText;
    std::string optionText;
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
        entries.push_back({std::string(alloy.listText), alloys::AlloyOptionText(position),
                           std::string(designations.first), std::string(designations.second),
                           std::string(alloy.densityText), alloy.density});
    }
    return entries;
}

std::string UnknownAlloyText(const std::string& text) {
    return alloys::UnknownAlloyText(text);
}

// The shape a text names as `vemlo-calc --shape` reads it: a Russian name in
// any case with blanks around it, a number 0-3, an English name; -1 for none.
int ShapeFromName(const std::string& text) {
    std::optional<calc::ShapeKind> shape = calc::ShapeFromName(text::Folded(text));
    if (!shape)
        shape = calc::ShapeFromEnglishName(text);
    return shape ? static_cast<int>(*shape) : -1;
}

std::vector<std::string> ShapeNames() {
    std::vector<std::string> names;
    for (std::size_t shape = 0; shape < calc::ShapeKindCount; ++shape)
        names.emplace_back(calc::ShapeName(static_cast<calc::ShapeKind>(shape)));
    return names;
}

std::string UnknownShapeText(const std::string& text) {
    return calc::UnknownShapeText(text);
}

// Every reason the calculation can give for a shape, in the order of
// calc::PipeFault: the reason of fault f stands at f - 1.
std::vector<std::string> Reasons(int shape) {
    std::vector<std::string> reasons;
    for (auto fault = static_cast<int>(calc::PipeFault::None) + 1;
         fault <= static_cast<int>(calc::LastPipeFault); ++fault) {
        reasons.emplace_back(calc::PipeFaultText(static_cast<calc::PipeFault>(fault),
                                                 static_cast<calc::ShapeKind>(shape)));
    }
    return reasons;
}

// What the page shows and lets through follows the window: the inputs a
// shape reads, the main dimension's caption, and the characters a box takes.
bool UsesInput(int shape, int input) {
    return calc::UsesInput(static_cast<calc::ShapeKind>(shape),
                           static_cast<calc::PipeInput>(input));
}

bool HasLateralArea(int shape) {
    return calc::HasLateralArea(static_cast<calc::ShapeKind>(shape));
}

std::string MainDimensionCaption(int shape) {
    return std::string(calc::MainDimensionCaption(static_cast<calc::ShapeKind>(shape)));
}

// The code a box types for a typed one, a point as the comma where the comma
// passes; 0 where the box refuses it.
int TypedCode(int code, int input) {
    if (code < 0 || code > 0xFFFF)
        return 0;
    return calc::TypedCode(static_cast<char16_t>(code),
                           calc::AllowedCharacters(static_cast<calc::PipeInput>(input)));
}

// What a paste or an input method puts into a box: the text as a typed
// number reads, "6 000.5" as "6000,5", anything else kept for the
// calculation to say why it is no number. Filtering it character by
// character would make "Ø20×2" a diameter of 202.
std::string PastedText(const std::string& text) {
    return calc::TypedNumberText(text, calc::Thousands::Dropped);
}

std::string RefusedKeyText(int code, int input) {
    if (code < 0 || code > 0xFFFF)
        return {};
    return std::string(
        calc::RefusedKeyText(static_cast<calc::PipeInput>(input), static_cast<char16_t>(code)));
}

std::string ResultAlloyText(int position) {
    if (position < 0 || position >= static_cast<int>(alloys::AlloyCount))
        return {};
    return alloys::ResultAlloyText(static_cast<std::size_t>(position));
}

// hiddenPosition is -1 when the search hides no selected alloy.
std::string AlloySearchText(const std::string& search, bool anyShown, int hiddenPosition) {
    std::optional<std::size_t> hidden;
    if (hiddenPosition >= 0 && hiddenPosition < static_cast<int>(alloys::AlloyCount))
        hidden = static_cast<std::size_t>(hiddenPosition);
    return alloys::AlloySearchText(search, anyShown, hidden);
}

std::string SpokenResult(const std::string& lateralArea, const std::string& mass) {
    return calc::SpokenResult(lateralArea, mass);
}

// The page's only text of its own, for a browser that cannot run this
// module: the page's build writes it into the page, where it waits hidden.
constexpr const char* NoWebAssemblyText =
    "Калькулятор не запустился: браузер не выполняет WebAssembly. Откройте страницу в "
    "современном браузере (Chrome, Firefox, Edge, Safari) или включите в нём WebAssembly.";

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
    value_object<AlloyEntry>("AlloyEntry")
        .field("listText", &AlloyEntry::listText)
        .field("optionText", &AlloyEntry::optionText)
        .field("first", &AlloyEntry::first)
        .field("second", &AlloyEntry::second)
        .field("densityText", &AlloyEntry::densityText)
        .field("density", &AlloyEntry::density);
    register_vector<AlloyEntry>("AlloyEntries");
    register_vector<std::string>("Texts");
    function("findAlloy", &FindAlloy);
    function("alloys", &Alloys);
    function("unknownAlloyText", &UnknownAlloyText);
    function("shapeFromName", &ShapeFromName);
    function("shapeNames", &ShapeNames);
    function("unknownShapeText", &UnknownShapeText);
    constant("noShapeText", std::string(calc::NoShapeText));
    function("reasons", &Reasons);
    function("usesInput", &UsesInput);
    function("mainDimensionCaption", &MainDimensionCaption);
    function("hasLateralArea", &HasLateralArea);
    function("typedCode", &TypedCode);
    function("pastedText", &PastedText);
    function("refusedKeyText", &RefusedKeyText);
    function("resultAlloyText", &ResultAlloyText);
    function("alloySearchText", &AlloySearchText);
    function("spokenResult", &SpokenResult);
    constant("noWebAssemblyText", std::string(NoWebAssemblyText));
    function("numberFromText", &NumberFromText);
    function("textFromNumber", &calc::TextFromNumber);
    function("roundToDecimals", &RoundToDecimals);
}
