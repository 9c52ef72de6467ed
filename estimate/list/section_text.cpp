#include "estimate/list/section_text.h"

#include "calc/number_text.h"
#include "calc/shape_inputs.h"

#include <array>
#include <optional>
#include <vector>

namespace estimate {
namespace {

using calc::PipeInput;

constexpr std::array<PipeInput, 4> Dimensions = {PipeInput::MainDimension, PipeInput::Height,
                                                 PipeInput::Wall, PipeInput::CornerRadius};

constexpr std::string_view Times = "×";

// What an edited text may put between the numbers: the signs "×" stands for,
// the radius's mark, and the description's own signs, so that the text the
// table shows can be typed back as it stands.
constexpr std::array<std::string_view, 6> TimesSigns = {"×", "x", "X", "х", "Х", "*"};
constexpr std::array<std::string_view, 2> RadiusSigns = {"R", "r"};
constexpr std::array<std::string_view, 5> DescriptionSigns = {"Ø", "□", "▭", "F", "мм²"};

// The signs that begin a description, in the order of calc::ShapeKind.
constexpr std::array<std::string_view, calc::ShapeKindCount> ShapeSigns = {"Ø", "□", "▭", "F"};

std::vector<PipeInput> DimensionsOf(calc::ShapeKind shape) {
    std::vector<PipeInput> used;
    for (const PipeInput input : Dimensions) {
        if (calc::UsesInput(shape, input))
            used.push_back(input);
    }
    return used;
}

template <std::size_t N>
std::size_t SignAt(std::string_view text, const std::array<std::string_view, N>& signs) {
    for (const std::string_view sign : signs) {
        if (text.starts_with(sign))
            return sign.size();
    }
    return 0;
}

std::string Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The numbers of an edited text: those between "×" signs, an empty one where
// two stand together; or, without a "×", those between blanks. The number
// after an "R" is the radius.
struct EditedNumbers {
    std::vector<std::string> numbers;
    std::optional<std::string> radius;
};

EditedNumbers NumbersOf(std::string_view text) {
    std::string plain; // "×" for each of its signs, without the description's signs
    std::optional<std::string> radius;
    std::string* out = &plain;
    while (!text.empty()) {
        if (const std::size_t sign = SignAt(text, DescriptionSigns)) {
            text.remove_prefix(sign);
        } else if (const std::size_t sign = SignAt(text, TimesSigns)) {
            *out += Times;
            text.remove_prefix(sign);
        } else if (const std::size_t sign = SignAt(text, RadiusSigns); sign && !radius) {
            out = &radius.emplace();
            text.remove_prefix(sign);
        } else {
            *out += text.front();
            text.remove_prefix(1);
        }
    }
    EditedNumbers edited;
    if (radius)
        edited.radius = Trimmed(*radius);
    std::string_view rest = plain;
    const bool byTimes = rest.find(Times) != std::string_view::npos;
    const std::string_view separator = byTimes ? Times : " ";
    while (true) {
        const std::size_t end = rest.find(separator);
        std::string number = Trimmed(rest.substr(0, end));
        if (byTimes || !number.empty())
            edited.numbers.push_back(std::move(number));
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + separator.size());
    }
    if (edited.numbers.size() == 1 && edited.numbers.front().empty())
        edited.numbers.clear();
    return edited;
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
    const std::vector<PipeInput> used =
        DimensionsOf(position.shape.value_or(calc::ShapeKind::Round));
    for (std::size_t i = 0; i < used.size(); ++i) {
        if (i > 0)
            text += Times;
        text += position.input(used[i]);
    }
    return text;
}

void SetSectionFromEditText(Position& position, std::string_view text) {
    EditedNumbers edited = NumbersOf(text);
    std::vector<PipeInput> used = DimensionsOf(position.shape.value_or(calc::ShapeKind::Round));
    const bool readsRadius = !used.empty() && used.back() == PipeInput::CornerRadius;
    if (edited.radius && readsRadius) {
        position.input(PipeInput::CornerRadius) = *edited.radius;
        used.pop_back();
    } else if (edited.radius) {
        // A shape without a radius keeps the text, which then says why.
        edited.numbers.push_back(std::string(RadiusSigns.front()) + *edited.radius);
    }
    // Numbers beyond the shape's dimensions stay in its last one, which then
    // reads as no number and says so, rather than vanishing unseen.
    while (edited.numbers.size() > used.size() && edited.numbers.size() > 1) {
        edited.numbers[edited.numbers.size() - 2] += std::string(Times) + edited.numbers.back();
        edited.numbers.pop_back();
    }
    for (std::size_t i = 0; i < used.size(); ++i) {
        std::string& dimension = position.input(used[i]);
        dimension = i < edited.numbers.size() ? edited.numbers[i] : std::string();
        calc::MakeDecimalComma(dimension);
    }
}

std::optional<calc::ShapeKind> ShapeFromSectionText(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return std::nullopt;
    for (std::size_t shape = 0; shape < ShapeSigns.size(); ++shape) {
        if (text.substr(first).starts_with(ShapeSigns[shape]))
            return static_cast<calc::ShapeKind>(shape);
    }
    return std::nullopt;
}

} // namespace estimate
