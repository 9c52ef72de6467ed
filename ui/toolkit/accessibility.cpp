#include "ui/toolkit/accessibility.h"

#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/containers.h"
#include "ui/toolkit/image_control.h"
#include "ui/toolkit/pressable_accessible.h"
#include "ui/toolkit/window.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <array>

namespace ui::toolkit {
namespace {

// A picture of an array of which one is selected: a radio button, checked
// while it has its border.
class ImageAccessible : public PressableAccessible {
public:
    explicit ImageAccessible(ImageControl* image)
        : PressableAccessible(image, QAccessible::RadioButton, [image] { image->click(); }) {}

    QAccessible::State state() const override {
        QAccessible::State state = PressableAccessible::state();
        state.checkable = true;
        state.checked = static_cast<const ImageControl*>(widget())->hasBorder();
        return state;
    }
};

// Qt names a combo box on Linux by the text it holds and leaves what the box
// is for to a label relation, so screen readers announced a box of decimals as
// "2". This one keeps its accessible name, or its label's text, as its name,
// and the text as its value. Like Qt's own, it has the drop-down list and the
// text field as children.
class ComboBoxAccessible : public QAccessibleWidget {
public:
    explicit ComboBoxAccessible(ComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Value ? box().currentText() : QAccessibleWidget::text(kind);
    }

    int childCount() const override { return static_cast<int>(parts().size()); }

    QAccessibleInterface* child(int index) const override {
        const auto all = parts();
        return index >= 0 && index < static_cast<int>(all.size())
                   ? QAccessible::queryAccessibleInterface(all[static_cast<std::size_t>(index)])
                   : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto all = parts();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (child->object() == all[i])
                return static_cast<int>(i);
        return -1;
    }

    // The field takes the keys while the box has the focus.
    QAccessibleInterface* focusChild() const override { return child(1); }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = box().view()->isVisible();
        state.editable = true;
        return state;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action != showMenuAction())
            QAccessibleWidget::doAction(action);
        else if (box().view()->isVisible())
            box().hidePopup();
        else
            box().showPopup();
    }

private:
    ComboBox& box() const { return *static_cast<ComboBox*>(widget()); }
    std::array<QObject*, 2> parts() const { return {box().view(), box().lineEdit()}; }
};

QAccessibleInterface* Interface(const QString& className, QObject* object) {
    if (className == QLatin1String(Window::staticMetaObject.className())) {
        auto* window = static_cast<Window*>(object);
        return new QAccessibleWidget(window, window->role() == WindowRole::Frame
                                                 ? QAccessible::Window
                                                 : QAccessible::Dialog);
    }
    if (className == QLatin1String(PicturePanel::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Grouping);
    if (className == QLatin1String(ImageControl::staticMetaObject.className()))
        return new ImageAccessible(static_cast<ImageControl*>(object));
    if (className == QLatin1String(ComboBox::staticMetaObject.className()))
        return new ComboBoxAccessible(static_cast<ComboBox*>(object));
    return nullptr;
}

} // namespace

void InstallAccessibleInterfaces() {
    static const bool installed = [] {
        QAccessible::installFactory(&Interface);
        return true;
    }();
    (void)installed;
}

} // namespace ui::toolkit
