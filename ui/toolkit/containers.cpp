#include "ui/toolkit/containers.h"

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
}

} // namespace ui::toolkit
