#include "estimate/section_text.h"

#include "calc/shape_inputs.h"

#include <array>
#include <vector>

namespace estimate {
namespace {

using calc::PipeInput;

constexpr std::array<PipeInput, 4> Dimensions = {PipeInput::MainDimension, PipeInput::Height,
                                                 PipeInput::Wall, PipeInput::CornerRadius};

constexpr std::string_view Times = "×";

// The separators an edited text may use between its numbers; the signs of
// the description are among them, so that it can be typed back as it shows.
constexpr std::array<std::string_view, 11> EditSeparators = {"×", "x", "X", "х", "Х", "*",
                                                             "R", "r", "Ø", "□", "▭"};

std::vector<PipeInput> DimensionsOf(calc::ShapeKind shape) {
    std::vector<PipeInput> used;
    for (const PipeInput input : Dimensions) {
        if (calc::UsesInput(shape, input))
            used.push_back(input);
    }
    return used;
}

// The length of the separator at the start of the text, 0 where none stands.
std::size_t SeparatorAt(std::string_view text) {
    if (text.front() == ' ')
        return 1;
    for (const std::string_view separator : EditSeparators) {
        if (text.starts_with(separator))
            return separator.size();
    }
    return 0;
}

} // namespace

std::string SectionText(const Position& position) {
    if (!position.shape)
        return {};
    const auto text = [&](PipeInput input) { return position.input(input); };
    const std::string radius = text(PipeInput::CornerRadius).empty()
                                   ? std::string()
                                   : " R" + text(PipeInput::CornerRadius);
    const std::string& main = text(PipeInput::MainDimension);
    const std::string& wall = text(PipeInput::Wall);
    switch (*position.shape) {
    case calc::ShapeKind::Round:
        return "Ø" + main + std::string(Times) + wall;
    case calc::ShapeKind::Square:
        return "□" + main + std::string(Times) + wall + radius;
    case calc::ShapeKind::Rectangular:
        return "▭" + main + std::string(Times) + text(PipeInput::Height) + std::string(Times) +
               wall + radius;
    case calc::ShapeKind::GivenArea:
        return "F " + main + " мм²";
    }
    return {};
}

std::string SectionEditText(const Position& position) {
    std::string text;
    for (const PipeInput input : DimensionsOf(position.shape.value_or(calc::ShapeKind::Round))) {
        if (!text.empty())
            text += Times;
        text += position.input(input);
    }
    return text;
}

void SetSectionFromEditText(Position& position, std::string_view text) {
    std::vector<std::string> numbers;
    std::string number;
    while (!text.empty()) {
        if (const std::size_t separator = SeparatorAt(text)) {
            if (!number.empty())
                numbers.push_back(std::move(number));
            number.clear();
            text.remove_prefix(separator);
            continue;
        }
        number += text.front();
        text.remove_prefix(1);
    }
    if (!number.empty())
        numbers.push_back(std::move(number));

    const std::vector<PipeInput> used =
        DimensionsOf(position.shape.value_or(calc::ShapeKind::Round));
    // Numbers beyond the shape's dimensions stay in its last one, which then
    // reads as no number and says so, rather than vanishing unseen.
    while (numbers.size() > used.size()) {
        numbers[numbers.size() - 2] += std::string(Times) + numbers.back();
        numbers.pop_back();
    }
    for (std::size_t i = 0; i < used.size(); ++i)
        position.input(used[i]) = i < numbers.size() ? numbers[i] : std::string();
}

} // namespace estimate
