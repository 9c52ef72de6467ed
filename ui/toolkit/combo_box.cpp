#include "ui/toolkit/combo_box.h"

#include "ui/toolkit/flat_border.h"

#include <QLineEdit>

namespace ui::toolkit {

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    // Enter would otherwise add the typed text as an entry and choose it.
    setInsertPolicy(QComboBox::NoInsert);
    // The completer would finish typed texts and choose entries by itself.
    setCompleter(nullptr);
    setFrame(false);
    // Leaving the field would choose the entry whose text was typed, and so
    // raise the click.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
}

void ComboBox::paintEvent(QPaintEvent* event) {
    QComboBox::paintEvent(event);
    DrawFlatBorder(*this);
}

} // namespace ui::toolkit
