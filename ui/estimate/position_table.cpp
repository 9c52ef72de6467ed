/*
 * Turns a value typed with several rows selected into one undo step: the edited cell commits as
 * usual, then the same value goes to the other selected position rows in its column, both inside
 * one macro.
 */
#include "ui/estimate/position_table.h"

#include "ui/estimate/position_model.h"

#include <QUndoStack>

namespace ui::estimate {

PositionTable::PositionTable(PositionModel& model, QUndoStack& undoStack, QWidget* parent)
    : QTableView(parent), model_(model), undoStack_(undoStack) {
    setModel(&model_);
}

void PositionTable::commitData(QWidget* editor) {
    const QModelIndex edited = currentIndex();
    QModelIndexList others;
    for (const QModelIndex& row : selectionModel()->selectedIndexes()) {
        // The edited row and the totals row are left out; every other selected index is moved to
        // the edited cell's column.
        if (row.row() != edited.row() && model_.isPosition(row))
            others.push_back(model_.index(row.row(), edited.column()));
    }
    if (others.isEmpty()) {
        QTableView::commitData(editor);
        return;
    }
    const QString name =
        QStringLiteral("изменение: ") + HeaderText(static_cast<ListColumn>(edited.column()));
    undoStack_.beginMacro(name);
    QTableView::commitData(editor);
    // The value is read back from the model after the commit, so the other rows get the stored
    // edit value rather than the editor's text.
    model_.setEach(others, model_.data(edited, Qt::EditRole), name);
    undoStack_.endMacro();
}

} // namespace ui::estimate
