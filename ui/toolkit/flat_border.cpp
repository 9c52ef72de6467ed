#include "ui/toolkit/flat_border.h"

#include <QPainter>
#include <QWidget>

namespace ui::toolkit {

void DrawFlatBorder(QWidget& widget) {
    QPainter painter(&widget);
    painter.setPen(widget.palette().color(QPalette::Shadow));
    painter.drawRect(widget.rect().adjusted(0, 0, -1, -1));
}

} // namespace ui::toolkit
