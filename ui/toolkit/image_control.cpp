/*
 * Draws an array element's picture at natural size, with an optional border line over it. It turns
 * a left press and release inside the element, or a call to click, into the clicked signal
 * carrying its element number. setBorder repaints only on a real change and then tells screen
 * readers that the checked state changed.
 */
#include "ui/toolkit/image_control.h"

#include "ui/toolkit/accessibility.h"
#include "ui/toolkit/flat_border.h"
#include "ui/toolkit/picture.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>

namespace ui::toolkit {

ImageControl::ImageControl(int index, QWidget* parent) : QWidget(parent), index_(index) {
    InstallAccessibleInterfaces();
}

void ImageControl::setPicture(const QString& path) {
    picture_ = path;
    update();
}

void ImageControl::setBorder(bool single) {
    if (single == border_)
        return;
    border_ = single;
    update();
    // Only the checked flag is reported as changed, since the border is what screen readers see as
    // the checked state.
    QAccessible::State checked;
    checked.checked = true;
    QAccessibleStateChangeEvent change(this, checked);
    QAccessible::updateAccessibility(&change);
}

void ImageControl::click() {
    emit clicked(index_);
}

void ImageControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawPicture(painter, QPoint(0, 0), picture_);
    if (border_)
        DrawSingleLine(painter, rect(), palette().color(QPalette::WindowText));
}

// A click is a press and a release of the left button over the control, as
// with buttons: sliding off before the release cancels it.
void ImageControl::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void ImageControl::mouseReleaseEvent(QMouseEvent* event) {
    // The release must land inside rect(), so pressing, sliding off and releasing elsewhere just
    // clears pressed_ and emits nothing.
    const bool isClick = pressed_ && event->button() == Qt::LeftButton &&
                         rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (isClick)
        click();
}

} // namespace ui::toolkit
