#pragma once

#include <QLineEdit>
#include <functional>

namespace ui::toolkit {

// Gets the code of a typed character and gives the code to type instead;
// 0 cancels the keystroke.
using KeyHook = std::function<char16_t(char16_t code)>;

// A single-line text box with a flat one-pixel border.
//
// Its change event is QLineEdit::textChanged: Qt raises it at once, nested in
// the call that set the text, whenever the text becomes a different one,
// whether typed or set with setText; setting the same text raises nothing.
//
// Every typed character, control characters included, passes the key hook
// before the box sees it. The box then acts on the code the hook gives back:
// backspace (8) deletes whether Backspace or Ctrl+H typed it. Text that arrives otherwise (setText,
// a paste from the context menu) is not a typed character and is not hooked.
class TextBox : public QLineEdit {
    Q_OBJECT

public:
    explicit TextBox(QWidget* parent = nullptr);

    void setKeyHook(KeyHook hook);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    KeyHook keyHook_;
};

} // namespace ui::toolkit
