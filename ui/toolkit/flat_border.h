#pragma once

class QColor;
class QPainter;
class QRect;
class QWidget;

namespace ui::toolkit {

// A one-pixel line just inside the rectangle, drawn as four filled edges:
// each covers whole device pixels at any scale factor, where a pen's line
// centred on the rectangle's edge falls half outside the widget and, at 150 %,
// can vanish there.
void DrawSingleLine(QPainter& painter, const QRect& rect, const QColor& colour);

// The plain one-pixel line that flat controls draw instead of a sunken edge.
void DrawFlatBorder(QWidget& widget);

} // namespace ui::toolkit
