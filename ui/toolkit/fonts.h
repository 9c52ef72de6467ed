#pragma once

#include <QFont>

namespace ui::toolkit {

// The windows' "MS Sans Serif" at the given size and weight, or the closest
// sans-serif with Cyrillic letters that the desktop has.
QFont SansSerifFont(qreal points, bool bold, bool underline = false);

} // namespace ui::toolkit
