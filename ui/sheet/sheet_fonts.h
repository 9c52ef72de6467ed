#pragma once

#include <QFont>

namespace ui::sheet {

// The sheet's sans-serif with Cyrillic letters, π and the section signs, at
// a size in points: the same physical size on every device.
QFont SheetFont(double points, bool bold = false);

} // namespace ui::sheet
