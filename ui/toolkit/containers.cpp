#include "ui/toolkit/containers.h"

#include "ui/toolkit/accessibility.h"

#include <QKeyEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace ui::toolkit {

EtchedFrame::EtchedFrame(QWidget* parent) : QWidget(parent) {}

void EtchedFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    qDrawShadeRect(&painter, rect(), palette(), true, 1);
}

PicturePanel::PicturePanel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    QPalette white = palette();
    white.setColor(QPalette::Window, white.color(QPalette::Base));
    setPalette(white);
    setAutoFillBackground(true);
    InstallAccessibleInterfaces();
}

void PicturePanel::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() != Qt::NoModifier && event->modifiers() != Qt::KeypadModifier) {
        QFrame::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
        emit stepped(Step::Previous);
        break;
    case Qt::Key_Right:
        emit stepped(Step::Next);
        break;
    case Qt::Key_Home:
        emit stepped(Step::First);
        break;
    case Qt::Key_End:
        emit stepped(Step::Last);
        break;
    default:
        QFrame::keyPressEvent(event);
    }
}

} // namespace ui::toolkit
