// The calculation, called on every keystroke. Through embind each of the
// seven texts in and the three out would be copied through memory of its
// own, which costs three times the calculation; here JavaScript writes the
// texts one after another into one buffer and reads the answer from another
// (web/src/core.js), where answerLayout() says each field is.

#include "calc/pipe.h"
#include "calc/pipe_evaluation.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <emscripten/bind.h>
#include <emscripten/emscripten.h>
#include <string_view>
#include <vector>

namespace {

std::vector<char> InputTexts;
std::array<std::uint32_t, calc::PipeInputCount + 1> InputLengths{}; // the decimals last

// The reason goes as its fault's number: its texts, a few dozen, are read
// once through the bindings' reasons().
struct RawAnswer {
    std::uint32_t keepsLateralArea = 0;
    std::uint32_t fault = 0;                // calc::PipeFault
    std::array<std::uint32_t, 2> lengths{}; // the lateral area, the mass
    std::array<char, 64> texts{};           // the two, one after another (22 bytes at most each)
};
RawAnswer Answer;

// Byte offsets from vemlo_answer(), so that the script reads no position of
// its own.
struct AnswerLayout {
    std::size_t keepsLateralArea = offsetof(RawAnswer, keepsLateralArea);
    std::size_t fault = offsetof(RawAnswer, fault);
    std::size_t lateralAreaLength = offsetof(RawAnswer, lengths);
    std::size_t massLength = offsetof(RawAnswer, lengths) + sizeof(std::uint32_t);
    std::size_t texts = offsetof(RawAnswer, texts);
};

AnswerLayout LayoutOfAnswer() {
    return {};
}

} // namespace

extern "C" {

// Room for the texts of one call, `size` bytes of UTF-8; their lengths go to
// vemlo_input_lengths().
EMSCRIPTEN_KEEPALIVE char* vemlo_reserve(std::uint32_t size) {
    InputTexts.resize(std::max<std::size_t>(size, 1));
    return InputTexts.data();
}

EMSCRIPTEN_KEEPALIVE std::uint32_t* vemlo_input_lengths() {
    return InputLengths.data();
}

EMSCRIPTEN_KEEPALIVE RawAnswer* vemlo_answer() {
    return &Answer;
}

// evaluatePipe on the texts written, into vemlo_answer().
EMSCRIPTEN_KEEPALIVE void vemlo_evaluate(int shape, double density) {
    std::array<std::string_view, calc::PipeInputCount + 1> texts;
    std::size_t at = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        texts[i] = std::string_view(InputTexts.data() + at, InputLengths[i]);
        at += InputLengths[i];
    }
    const auto kind = static_cast<calc::ShapeKind>(shape);
    const calc::PipeInputs inputs{kind,     density,  texts[0], texts[1], texts[2],
                                  texts[3], texts[4], texts[5], texts[6]};
    const calc::PipeEvaluation evaluation = calc::EvaluatePipe(inputs);
    const calc::PipeResults results = calc::ResultTexts(kind, evaluation);
    Answer.keepsLateralArea = results.lateralArea ? 0 : 1;
    Answer.fault = static_cast<std::uint32_t>(evaluation.fault);
    const std::array<std::string_view, 2> parts = {
        results.lateralArea ? std::string_view(*results.lateralArea) : std::string_view(),
        results.mass};
    char* out = Answer.texts.data();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        Answer.lengths[i] = static_cast<std::uint32_t>(parts[i].size());
        out = std::copy(parts[i].begin(), parts[i].end(), out);
    }
}

} // extern "C"

EMSCRIPTEN_BINDINGS(vemlo_pipe_call) {
    using namespace emscripten;
    value_object<AnswerLayout>("AnswerLayout")
        .field("keepsLateralArea", &AnswerLayout::keepsLateralArea)
        .field("fault", &AnswerLayout::fault)
        .field("lateralAreaLength", &AnswerLayout::lateralAreaLength)
        .field("massLength", &AnswerLayout::massLength)
        .field("texts", &AnswerLayout::texts);
    function("answerLayout", &LayoutOfAnswer);
}
