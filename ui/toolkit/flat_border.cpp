/*
 * Draws a one-pixel border from four filled edges; flat widgets get it in their palette's shadow
 * colour.
 */
#include "ui/toolkit/flat_border.h"

#include <QPainter>
#include <QWidget>

namespace ui::toolkit {

void DrawSingleLine(QPainter& painter, const QRect& rect, const QColor& colour) {
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), colour);
    // QRect's bottom() is top + height − 1, so this line lies on the rectangle's last row, inside
    // it.
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), colour);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), colour);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), colour);
}

void DrawFlatBorder(QWidget& widget) {
    QPainter painter(&widget);
    DrawSingleLine(painter, widget.rect(), widget.palette().color(QPalette::Shadow));
}

} // namespace ui::toolkit
