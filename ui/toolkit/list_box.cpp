/*
 * Sets up a single-selection list with a sunken frame and no horizontal scroll bar, reads the
 * current item's text, and makes every valid click or key select exactly the row it reaches.
 */
#include "ui/toolkit/list_box.h"

namespace ui::toolkit {

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The classic sunken edge, two pixels deep, rather than the style's flat line.
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

QString ListBox::selectedText() const {
    const QListWidgetItem* item = currentItem();
    return item ? item->text() : QString();
}

QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex& index,
                                                              const QEvent*) const {
    // An invalid index, such as a click below the last row, leaves the selection as it is. Any
    // valid one always replaces it, so Ctrl never toggles.
    return index.isValid() ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate;
}

} // namespace ui::toolkit
