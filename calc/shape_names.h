#pragma once

// The shapes' names, "круглая", "квадратная", "прямоугольная", "площадь", as
// the list's files, the batch command and the page write and read them, and
// what is said when a text names no shape.

#include "calc/pipe.h"

#include <optional>
#include <string>
#include <string_view>

namespace calc {

std::string_view ShapeName(ShapeKind shape);

// The shape a name gives exactly as written, or its number 0 to 3; nothing
// where it names none. Callers that forgive case and blanks fold first.
std::optional<ShapeKind> ShapeFromName(std::string_view text);

// "round", "square", "rectangular", "area" in any case of their letters, for
// those who guess them before the Russian names.
std::optional<ShapeKind> ShapeFromEnglishName(std::string_view text);

inline constexpr std::string_view NoShapeText = "Не задана форма сечения";

// "Неизвестная форма сечения «text»".
std::string UnknownShapeText(std::string_view text);

} // namespace calc
