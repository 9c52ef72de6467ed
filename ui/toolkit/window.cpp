#include "ui/toolkit/window.h"

#include "ui/toolkit/twips.h"

#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace ui::toolkit {

void MakeFixedWindow(QWidget& window, QSize clientSize, TitleButtons buttons) {
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (buttons == TitleButtons::MinimizeAndClose)
        flags |= Qt::WindowMinimizeButtonHint;
    window.setWindowFlags(flags);
    window.setFixedSize(clientSize);
}

void SetOuterWidth(QWidget& window, int outerWidthTwips) {
    window.setFixedSize(PixelsFromTwips(outerWidthTwips - 2 * FrameTwips), window.height());
}

void CentreOnScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const int frame = PixelsFromTwips(FrameTwips);
    const QSize outer = window.size() + QSize(2 * frame, 2 * frame);
    const QRect placed =
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, outer, screen->availableGeometry());
    window.move(placed.topLeft());
}

void SetBackgroundColour(QWidget& widget, const QColor& colour) {
    QPalette background = widget.palette();
    background.setColor(QPalette::Window, colour);
    widget.setPalette(background);
    widget.setAutoFillBackground(true);
}

} // namespace ui::toolkit
