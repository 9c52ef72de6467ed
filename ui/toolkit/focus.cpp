/*
 * Gives a control the keyboard focus with Qt::OtherFocusReason, throwing FocusError, which names
 * the control, while it is hidden or disabled.
 */
#include "ui/toolkit/focus.h"

#include <QWidget>

namespace ui::toolkit {

void MoveFocus(QWidget& control) {
    if (!control.isVisible() || !control.isEnabled())
        throw FocusError("the control " + control.objectName().toStdString() +
                         " cannot take the focus while it is not shown");
    control.setFocus(Qt::OtherFocusReason);
}

} // namespace ui::toolkit
