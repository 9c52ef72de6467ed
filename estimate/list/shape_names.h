#pragma once

// The shapes' names as the list's files give them (calc/shape_names.h),
// forgiving the case of their letters and blanks around them.

#include "calc/pipe.h"

#include <optional>
#include <string_view>

namespace estimate {

// The shape a name or number gives, whatever blanks surround it and whatever
// the case of its letters; nothing where it names none.
std::optional<calc::ShapeKind> ShapeFromName(std::string_view text);

} // namespace estimate
