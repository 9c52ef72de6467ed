#pragma once

// The shapes' names in the list's files: "круглая", "квадратная",
// "прямоугольная", "площадь"; a file may also give the shape's number, 0 to 3.

#include "calc/pipe.h"

#include <optional>
#include <string_view>

namespace estimate {

std::string_view ShapeName(calc::ShapeKind shape);

// The shape a name or number gives, whatever blanks surround it and whatever
// the case of its letters; nothing where it names none.
std::optional<calc::ShapeKind> ShapeFromName(std::string_view text);

} // namespace estimate
