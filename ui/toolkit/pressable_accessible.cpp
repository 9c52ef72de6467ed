/*
 * Lists the standard press action ahead of the widget's own actions and runs the given callback
 * when it is invoked; any other action goes to QAccessibleWidget.
 */
#include "ui/toolkit/pressable_accessible.h"

#include <utility>

namespace ui::toolkit {

PressableAccessible::PressableAccessible(QWidget* control, QAccessible::Role role,
                                         std::function<void()> press)
    : QAccessibleWidget(control, role), press_(std::move(press)) {}

QStringList PressableAccessible::actionNames() const {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void PressableAccessible::doAction(const QString& action) {
    if (action == pressAction())
        press_();
    else
        QAccessibleWidget::doAction(action);
}

} // namespace ui::toolkit
