#include "estimate/section_text.h"

namespace estimate {
namespace {

std::string Size(const Position& position, calc::PipeInput input) {
    const std::string& text = position.input(input);
    return text.empty() ? "?" : text;
}

} // namespace

std::string SectionText(const Position& position) {
    if (!position.shape)
        return {};
    using calc::PipeInput;
    const std::string size = Size(position, PipeInput::MainDimension);
    const std::string wall = Size(position, PipeInput::Wall);
    const std::string radius = " R" + Size(position, PipeInput::CornerRadius);
    switch (*position.shape) {
    case calc::ShapeKind::Round:
        return "Ø" + size + "×" + wall;
    case calc::ShapeKind::Square:
        return "□" + size + "×" + wall + radius;
    case calc::ShapeKind::Rectangular:
        return "▭" + size + "×" + Size(position, PipeInput::Height) + "×" + wall + radius;
    case calc::ShapeKind::GivenArea:
        return "F " + size + " мм²";
    }
    return {};
}

} // namespace estimate
