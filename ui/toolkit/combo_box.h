#pragma once

#include <QComboBox>

namespace ui::toolkit {

// A drop-down combo box with an editable text field and a flat border.
//
// Its click is QComboBox::activated: raised when an entry of the list is
// chosen with the mouse, the arrow keys or the wheel. Typing in the field,
// Enter and setEditText raise it never, so a typed text takes effect only
// when something else reads it.
//
// Screen readers hear the box's accessible name, or its label's text, as its
// name and the text it holds as its value.
//
// The wheel chooses entries only while the box has the focus; over a box
// without it, the wheel changes nothing. The wheel and the arrow keys step
// from the entry whose text the field holds, whatever was chosen before.
class ComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit ComboBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Makes the entry with the field's text the current one, or none, and
    // keeps the text.
    void matchEntryToText();
};

} // namespace ui::toolkit
