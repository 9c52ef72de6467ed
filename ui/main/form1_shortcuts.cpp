// The keys of the window's three buttons. Each does what a click on its
// button does, whichever control has the focus. Function keys and Ctrl+Shift
// with Delete are keys that no text box, list or combo box of the window
// takes for itself: on X11 a text box keeps Ctrl+E, Ctrl+K and Ctrl+U, and
// Ctrl+Delete deletes a word there.

#include "encoding/utf8.h"
#include "ui/main/form1.h"

#include <QAction>
#include <array>
#include <string_view>

namespace ui::main {
namespace {

struct ButtonKey {
    std::string_view button;
    QKeyCombination key;
};

constexpr std::array ButtonKeys = {
    ButtonKey{"Комманда1", QKeyCombination(Qt::Key_F1)},           // about
    ButtonKey{"Комманда2", Qt::CTRL | Qt::SHIFT | Qt::Key_Delete}, // clearing
    ButtonKey{"Комманда3", QKeyCombination(Qt::Key_F9)}, // the alloy list, as side panes toggle
};

} // namespace

void Форма1::ConnectShortcuts() {
    for (const ButtonKey& row : ButtonKeys) {
        auto* button = findChild<QAbstractButton*>(encoding::FromUtf8(row.button));
        auto* action = new QAction(this);
        action->setShortcut(row.key);
        connect(action, &QAction::triggered, button, &QAbstractButton::click);
        addAction(action);
    }
}

} // namespace ui::main
