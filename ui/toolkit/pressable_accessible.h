#pragma once

#include <QAccessibleWidget>
#include <functional>

namespace ui::toolkit {

// What a screen reader sees of a control that reacts to a click but is no
// button to Qt, such as a picture or a label: the control in the given role,
// with a press action that does what the click does.
class PressableAccessible : public QAccessibleWidget {
public:
    PressableAccessible(QWidget* control, QAccessible::Role role, std::function<void()> press);

    QStringList actionNames() const override;
    void doAction(const QString& action) override;

private:
    std::function<void()> press_;
};

} // namespace ui::toolkit
