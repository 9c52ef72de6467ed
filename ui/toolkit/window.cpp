#include "ui/toolkit/window.h"

#include "ui/toolkit/accessibility.h"
#include "ui/toolkit/twips.h"

#include <QEvent>
#include <QScreen>
#include <QStyle>
#include <QWindow>

namespace ui::toolkit {
namespace {

QMargins FrameMargins(const QWidget& window) {
    if (const QWindow* handle = window.windowHandle(); handle && !handle->frameMargins().isNull())
        return handle->frameMargins();
    const int frame = PixelsFromTwips(FrameTwips);
    return {frame, frame, frame, frame};
}

} // namespace

Window::Window(WindowRole role, QWidget* parent) : QWidget(parent), role_(role) {
    InstallAccessibleInterfaces();
}

// Placed before Qt creates the native window, the position is the frame's:
// the window manager keeps the frame's corner there and moves the client area
// in by the frame it draws.
void Window::setVisible(bool visible) {
    if (visible && placement_ == Placement::NotShown) {
        CentreOnScreen(*this);
        placement_ = Placement::AwaitingFrame;
    }
    QWidget::setVisible(visible);
}

// The window manager answers the first show by framing the window, which
// moves its client area, or at the latest by letting it paint.
bool Window::event(QEvent* event) {
    const bool framed =
        placement_ == Placement::AwaitingFrame &&
        ((event->type() == QEvent::Move && event->spontaneous()) || event->type() == QEvent::Paint);
    const bool handled = QWidget::event(event);
    if (framed) {
        placement_ = Placement::Placed;
        CentreOnScreen(*this);
    }
    return handled;
}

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
    const QSize outer = window.size().grownBy(FrameMargins(window));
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
