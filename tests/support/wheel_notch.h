#pragma once

// One notch of the mouse wheel, sent as Qt delivers it to the widget under the
// pointer.

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>

// Turns the wheel one notch over the widget's middle, towards the user (down)
// or away (up). Returns whether the widget took the turn.
inline bool WheelNotch(QWidget& widget, bool down) {
    const QPointF middle = QRectF(widget.rect()).center();
    QWheelEvent notch(middle, widget.mapToGlobal(middle), QPoint(), QPoint(0, down ? -120 : 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &notch);
    return notch.isAccepted();
}
