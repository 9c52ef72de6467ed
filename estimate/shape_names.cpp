/*
 * Maps each shape to its name in the list's files and back. A file may give a name or a single
 * digit. ShapeFromName first tries the text as it stands and folds it only when that fails.
 */
#include "estimate/shape_names.h"

#include "text/folded.h"

#include <array>
#include <cstddef>
#include <string>

namespace estimate {
namespace {

constexpr std::array<std::string_view, calc::ShapeKindCount> Names = {"круглая", "квадратная",
                                                                      "прямоугольная", "площадь"};

std::optional<calc::ShapeKind> Exactly(std::string_view text) {
    for (std::size_t shape = 0; shape < Names.size(); ++shape) {
        // A one-character text counts as the shape's number: "2" gives 2, the third name. Any
        // other character falls outside the shape count and matches nothing.
        if (text == Names[shape] ||
            (text.size() == 1 && static_cast<std::size_t>(text[0] - '0') == shape))
            return static_cast<calc::ShapeKind>(shape);
    }
    return std::nullopt;
}

} // namespace

std::string_view ShapeName(calc::ShapeKind shape) {
    return Names[static_cast<std::size_t>(shape)];
}

// Most files write a name exactly so, and need not be folded.
std::optional<calc::ShapeKind> ShapeFromName(std::string_view text) {
    if (const std::optional<calc::ShapeKind> shape = Exactly(text))
        return shape;
    const std::string folded = text::Folded(text);
    // When folding changes nothing, the exact try has already failed on the same text, so it is
    // not repeated.
    return folded == text ? std::nullopt : Exactly(folded);
}

} // namespace estimate
