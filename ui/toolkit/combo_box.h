#pragma once

#include <QComboBox>

namespace ui::toolkit {

// A drop-down combo box with an editable text field and a flat border.
//
// Its click is QComboBox::activated: raised when an entry of the list is
// chosen with the mouse or the arrow keys. Typing in the field, Enter and
// setEditText raise it never, so a typed text takes effect only when
// something else reads it.
class ComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit ComboBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ui::toolkit
