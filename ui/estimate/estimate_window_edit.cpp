/*
 * Edits the estimate's list from the window's table. selectedRows turns the table's selected cells
 * into row numbers, and selectRows selects a block of rows after a change. Adding, duplicating,
 * removing, moving and ordering by mass each build one command and push it on the document's undo
 * stack. The list is read after the push as already changed, so the selection is set last.
 * Clearing and pasting go through the model's setEach and paste, and copying hands the clipboard a
 * TableMimeData built from the selected rows.
 */
#include "encoding/utf8.h"
#include "estimate/formats/pasted_table.h"
#include "estimate/list/list_edit.h"
#include "estimate/list/list_summary.h"
#include "estimate/list/list_table.h"
#include "estimate/list/mass_order.h"
#include "ui/estimate/estimate_window.h"
#include "ui/estimate/mass_order_dialog.h"
#include "ui/estimate/position_commands.h"
#include "ui/estimate/table_mime_data.h"
#include "ui/sheet/list_core.h"

#include <QApplication>
#include <QClipboard>
#include <QStatusBar>
#include <QTableView>

namespace ui::estimate {

// The rows with a selected cell.
std::vector<std::size_t> EstimateWindow::selectedRows() const {
    std::vector<std::size_t> rows;
    // Rows at or past the list's size are left out, as the model may show rows that are no
    // positions. With an empty list the bound is -1, and no row is taken.
    const auto positions = static_cast<int>(document_.model().list().size());
    for (const QItemSelectionRange& range : table_->selectionModel()->selection()) {
        for (int row = range.top(); row <= std::min(range.bottom(), positions - 1); ++row)
            rows.push_back(static_cast<std::size_t>(row));
    }
    // A row with several selected cells, or in overlapping ranges, comes in more than once until
    // it is sorted and made unique. Callers rely on ascending order: front() is the first row and
    // back() the last.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void EstimateWindow::selectRows(std::size_t first, std::size_t count) {
    if (count == 0)
        return;
    // The block runs from first to first + count - 1 across all columns and becomes the only
    // selection. For example, first 5 and count 3 select rows 5 to 7, make row 5 current and
    // scroll to row 7.
    const int top = static_cast<int>(first);
    const int bottom = static_cast<int>(first + count - 1);
    table_->setCurrentIndex(document_.model().index(top, 0));
    table_->selectionModel()->select(
        QItemSelection(document_.model().index(top, 0),
                       document_.model().index(bottom, ListColumnCount - 1)),
        QItemSelectionModel::ClearAndSelect);
    table_->scrollTo(document_.model().index(bottom, 0));
}

std::size_t EstimateWindow::addPosition(const core::Position& position) {
    // This is read before the push: the list's size at that moment is the index the new row gets.
    const std::size_t at = document_.model().list().size();
    core::ListRow row;
    row.position = position;
    document_.undoStack().push(
        new InsertPositions(document_.model(), at, {row}, Insertion::Addition));
    selectRows(at, 1);
    return at;
}

void EstimateWindow::addFromCalculator() {
    const CalculatorPipe pipe = calculator_.currentPipe();
    // A non-empty fault means the calculator's pipe can't be added. The status bar gets the
    // prefixed fault and the list stays as it is.
    if (!pipe.fault.empty()) {
        tell(encoding::FromUtf8(core::NotAddedHerePrefix) + encoding::FromUtf8(pipe.fault));
        return;
    }
    addPosition(pipe.position);
}

void EstimateWindow::duplicate() {
    const std::vector<std::size_t> selected = selectedRows();
    if (selected.empty())
        return;
    std::vector<core::ListRow> copies;
    for (const std::size_t row : selected)
        copies.push_back(document_.model().list().row(row));
    // The copies go right after the last selected row as one block, even when the selection had
    // gaps. With rows 2 and 5 selected, the copies land at 6 and 7, and those rows are then
    // selected.
    const std::size_t at = selected.back() + 1;
    const std::size_t count = copies.size();
    document_.undoStack().push(
        new InsertPositions(document_.model(), at, std::move(copies), Insertion::Duplication));
    selectRows(at, count);
}

void EstimateWindow::removeSelected() {
    const std::vector<std::size_t> selected = selectedRows();
    if (selected.empty())
        return;
    // All the selected rows go in one command, so one undo brings them all back.
    document_.undoStack().push(new RemovePositions(document_.model(), selected));
    // The row that took the first one's place, or the new last row.
    if (document_.model().list().size() > 0)
        selectRows(std::min(selected.front(), document_.model().list().size() - 1), 1);
}

// Empties the selected cells, as a spreadsheet's Delete does; the rows stay.
void EstimateWindow::clearSelected() {
    // Each selected cell gets an empty QVariant in one call of setEach, under the clearing name.
    document_.model().setEach(table_->selectionModel()->selectedIndexes(), QVariant(),
                              encoding::FromUtf8(core::ClearingName));
}

void EstimateWindow::paste() {
    // The clipboard's text is parsed as a pasted table and laid onto the selected cells. The
    // model's paste returns false when nothing went in, and the status bar then says so.
    const std::string text = encoding::ToUtf8(QApplication::clipboard()->text());
    if (!document_.model().paste(table_->selectionModel()->selectedIndexes(),
                                 core::ReadPastedTable(text)))
        tell(QStringLiteral("Ничего не вставлено: в буфере обмена нет значений для этих столбцов"));
}

// Each selected row moves one place; a block moves as a whole.
void EstimateWindow::moveSelected(int step) {
    const std::vector<std::size_t> selected = selectedRows();
    // Nothing moves if the block would leave the list: up from row 0, or down when the last
    // selected row is already the list's last.
    if (selected.empty() || (step < 0 && selected.front() == 0) ||
        (step > 0 && selected.back() + 1 >= document_.model().list().size()))
        return;
    document_.undoStack().push(new MovePositions(document_.model(), selected, step));

    QItemSelection moved;
    for (const std::size_t row : selected) {
        // The selection follows the rows to row - 1 or row + 1, so any negative step is taken as
        // one up here. For example, row 4 with step -1 ends selected on row 3.
        const int at = static_cast<int>(step < 0 ? row - 1 : row + 1);
        moved.select(document_.model().index(at, 0),
                     document_.model().index(at, ListColumnCount - 1));
    }
    table_->selectionModel()->select(moved, QItemSelectionModel::ClearAndSelect);
}

void EstimateWindow::toCalculator() {
    const QModelIndex current = table_->currentIndex();
    // Only a row the model calls a position goes to the calculator. Other rows, or no current
    // index, do nothing.
    if (!document_.model().isPosition(current))
        return;
    calculator_.showInCalculator(
        document_.model().list().row(static_cast<std::size_t>(current.row())).position);
}

// The row keeps its place, name and prices: the dialog asks the count of the
// position the user stands on, which a new row beside it would only repeat.
void EstimateWindow::orderByMass() {
    const QModelIndex current = table_->currentIndex();
    if (!document_.model().isPosition(current))
        return;
    const auto at = static_cast<std::size_t>(current.row());
    core::ListRow row = document_.model().list().row(at);
    MassOrderDialog dialog(row.position, encoding::FromUtf8(core::MassOrderApplyText), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    row.position = dialog.order().position;
    // The dialog's position, with its length and count, replaces the row's, and the row's
    // wantedMass is emptied.
    row.wantedMass.clear();
    // One ReplacePositions for the single row, so one undo brings back the old length and count.
    document_.undoStack().push(new ReplacePositions(
        document_.model(), {at}, {std::move(row)}, encoding::FromUtf8(core::MassOrderCommandName)));
}

// The selected rows with the columns' titles, as the table shows them; the
// whole list with the offer's totals under it, as the window shows them.
void EstimateWindow::copy() {
    const std::vector<std::size_t> selected = selectedRows();
    if (selected.empty())
        return;
    // The mime data is released from its owner because the clipboard takes ownership of what
    // setMimeData is given.
    QApplication::clipboard()->setMimeData(
        TableMimeData(
            core::CopiedRows(document_.model().list(), document_.model().offer(), selected), 1)
            .release());
}

} // namespace ui::estimate
