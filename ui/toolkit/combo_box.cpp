#include "ui/toolkit/combo_box.h"

#include "ui/toolkit/accessibility.h"
#include "ui/toolkit/flat_border.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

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
    InstallAccessibleInterfaces();
}

void ComboBox::paintEvent(QPaintEvent* event) {
    QComboBox::paintEvent(event);
    DrawFlatBorder(*this);
}

void ComboBox::wheelEvent(QWheelEvent* event) {
    // Scrolling the window past the box must not change it.
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    matchEntryToText();
    QComboBox::wheelEvent(event);
}

void ComboBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)
        matchEntryToText();
    QComboBox::keyPressEvent(event);
}

// A restored or typed text leaves the current entry where it was, and Qt
// steps from there: from none to the first entry, whatever the field shows.
void ComboBox::matchEntryToText() {
    const QString text = currentText();
    const int matching = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (matching == currentIndex())
        return;
    setCurrentIndex(matching);
    setEditText(text);
}

} // namespace ui::toolkit
