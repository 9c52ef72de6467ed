#pragma once

class QWidget;

namespace ui::toolkit {

// The plain one-pixel line that flat controls draw instead of a sunken edge.
void DrawFlatBorder(QWidget& widget);

} // namespace ui::toolkit
