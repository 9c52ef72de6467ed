/*
 * Converts between shape kinds and their Russian or English names. Two tables are kept in the
 * enumeration's order, so a table index cast to ShapeKind is that shape. The Russian lookup also
 * accepts the single digit of the shape's number. The English lookup ignores upper case in the
 * given text.
 */
#include "calc/shape_names.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace calc {
namespace {

// The order must follow ShapeKind's values 0 to 3. ShapeName indexes these tables by value, and
// both lookups cast the index back.
constexpr std::array<std::string_view, ShapeKindCount> Names = {"круглая", "квадратная",
                                                                "прямоугольная", "площадь"};
constexpr std::array<std::string_view, ShapeKindCount> EnglishNames = {"round", "square",
                                                                       "rectangular", "area"};

} // namespace

std::string_view ShapeName(ShapeKind shape) {
    // The index is not checked, so only the four defined kinds may be passed.
    return Names[static_cast<std::size_t>(shape)];
}

std::optional<ShapeKind> ShapeFromName(std::string_view text) {
    for (std::size_t shape = 0; shape < Names.size(); ++shape) {
        // A one-character text matches by its digit: "2" gives index 2, Rectangular. A character
        // below '0' wraps to a huge unsigned value and so matches nothing.
        if (text == Names[shape] ||
            (text.size() == 1 && static_cast<std::size_t>(text[0] - '0') == shape))
            return static_cast<ShapeKind>(shape);
    }
    return std::nullopt;
}

std::optional<ShapeKind> ShapeFromEnglishName(std::string_view text) {
    const auto sameLetters = [](char a, char b) {
        return a == b || (a >= 'A' && a <= 'Z' && a - 'A' + 'a' == b);
    };
    for (std::size_t shape = 0; shape < EnglishNames.size(); ++shape) {
        const std::string_view name = EnglishNames[shape];
        // The ranges must have the same length. Only upper-case letters in the text are folded, so
        // "Round" and "ROUND" both match "round".
        if (std::equal(text.begin(), text.end(), name.begin(), name.end(), sameLetters))
            return static_cast<ShapeKind>(shape);
    }
    return std::nullopt;
}

std::string UnknownShapeText(std::string_view text) {
    return "Неизвестная форма сечения «" + std::string(text) + "»";
}

} // namespace calc
