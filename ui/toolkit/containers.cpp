/*
 * Paints an etched frame around a widget's whole rectangle, and sets up a white, boxed panel for
 * pictures. On that panel, plain Left, Right, Home and End keys become a stepped signal; any other
 * key, or one pressed with a modifier other than the keypad's, goes on to QFrame.
 */
#include "ui/toolkit/containers.h"

#include "ui/toolkit/accessibility.h"

#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <array>
#include <qdrawutil.h>
#include <utility>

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
    // The window colour takes the base colour, the one text fields fill with, so the auto-filled
    // background matches them.
    white.setColor(QPalette::Window, white.color(QPalette::Base));
    setPalette(white);
    setAutoFillBackground(true);
    InstallAccessibleInterfaces();
}

void PicturePanel::keyPressEvent(QKeyEvent* event) {
    static constexpr std::array<std::pair<int, Step>, 4> Steps = {{
        {Qt::Key_Left, Step::Previous},
        {Qt::Key_Right, Step::Next},
        {Qt::Key_Home, Step::First},
        {Qt::Key_End, Step::Last},
    }};
    // Keys from the keypad still count as plain, so its Home and End step too.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const auto step = std::ranges::find(Steps, event->key(), &std::pair<int, Step>::first);
    if (plain && step != Steps.end())
        emit stepped(step->second);
    else
        QFrame::keyPressEvent(event);
}

} // namespace ui::toolkit
