#pragma once

#include <stdexcept>

class QWidget;

namespace ui::toolkit {

// Moving the focus fails where the control cannot take it: while it, or the
// window that holds it, is not shown, or while it is disabled.
class FocusError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Gives the control the keyboard focus, or throws FocusError. Failing instead
// of recording the focus for later matters while a window loads: a control
// that is not shown yet would otherwise take the focus when the window opens.
void MoveFocus(QWidget& control);

} // namespace ui::toolkit
