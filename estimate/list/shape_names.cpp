#include "estimate/list/shape_names.h"

#include "calc/shape_names.h"
#include "text/folded.h"

#include <string>

namespace estimate {

// Most files write a name exactly so, and need not be folded.
std::optional<calc::ShapeKind> ShapeFromName(std::string_view text) {
    if (const std::optional<calc::ShapeKind> shape = calc::ShapeFromName(text))
        return shape;
    const std::string folded = text::Folded(text);
    return folded == text ? std::nullopt : calc::ShapeFromName(folded);
}

} // namespace estimate
