#pragma once

#include <QListWidget>

namespace ui::toolkit {

// A one-column, single-selection list box inside a sunken three-dimensional
// border: a two-pixel bevel, dark on the top and left, light on the bottom
// and right. Its selected position is its current row (-1 for none). Its
// selection event is currentRowChanged: Qt raises it at once whenever the
// position changes, by mouse, keyboard or setCurrentRow. Setting a row
// outside the list selects nothing.
class ListBox : public QListWidget {
    Q_OBJECT

public:
    explicit ListBox(QWidget* parent = nullptr);

    // The text of the selected item; empty while nothing is selected.
    QString selectedText() const;

protected:
    // The current row is always the selected one: Ctrl+click or Ctrl+Space
    // cannot unselect it while it stays current.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
};

} // namespace ui::toolkit
