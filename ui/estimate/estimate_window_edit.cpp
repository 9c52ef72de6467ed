#include "encoding/utf8.h"
#include "estimate/list_table.h"
#include "estimate/mass_order.h"
#include "estimate/pasted_table.h"
#include "ui/estimate/estimate_window.h"
#include "ui/estimate/mass_order_dialog.h"
#include "ui/estimate/position_commands.h"
#include "ui/estimate/table_mime_data.h"

#include <QApplication>
#include <QClipboard>
#include <QStatusBar>
#include <QTableView>

namespace ui::estimate {

// The rows with a selected cell.
std::vector<std::size_t> EstimateWindow::selectedRows() const {
    std::vector<std::size_t> rows;
    const auto positions = static_cast<int>(model_.list().size());
    for (const QItemSelectionRange& range : table_->selectionModel()->selection()) {
        for (int row = range.top(); row <= std::min(range.bottom(), positions - 1); ++row)
            rows.push_back(static_cast<std::size_t>(row));
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void EstimateWindow::selectRows(std::size_t first, std::size_t count) {
    if (count == 0)
        return;
    const int top = static_cast<int>(first);
    const int bottom = static_cast<int>(first + count - 1);
    table_->setCurrentIndex(model_.index(top, 0));
    table_->selectionModel()->select(
        QItemSelection(model_.index(top, 0), model_.index(bottom, ListColumnCount - 1)),
        QItemSelectionModel::ClearAndSelect);
    table_->scrollTo(model_.index(bottom, 0));
}

std::size_t EstimateWindow::addPosition(const ::estimate::Position& position) {
    const std::size_t at = model_.list().size();
    ::estimate::ListRow row;
    row.position = position;
    undoStack_.push(new InsertPositions(model_, at, {row}, Insertion::Addition));
    selectRows(at, 1);
    return at;
}

void EstimateWindow::addFromCalculator() {
    const CalculatorPipe pipe = calculator_.currentPipe();
    if (!pipe.fault.empty()) {
        tell(QStringLiteral("Не добавлено: ") + encoding::FromUtf8(pipe.fault));
        return;
    }
    addPosition(pipe.position);
}

void EstimateWindow::duplicate() {
    const std::vector<std::size_t> selected = selectedRows();
    if (selected.empty())
        return;
    std::vector<::estimate::ListRow> copies;
    for (const std::size_t row : selected)
        copies.push_back(model_.list().row(row));
    const std::size_t at = selected.back() + 1;
    const std::size_t count = copies.size();
    undoStack_.push(new InsertPositions(model_, at, std::move(copies), Insertion::Duplication));
    selectRows(at, count);
}

void EstimateWindow::removeSelected() {
    const std::vector<std::size_t> selected = selectedRows();
    if (selected.empty())
        return;
    undoStack_.push(new RemovePositions(model_, selected));
    // The row that took the first one's place, or the new last row.
    if (model_.list().size() > 0)
        selectRows(std::min(selected.front(), model_.list().size() - 1), 1);
}

// Empties the selected cells, as a spreadsheet's Delete does; the rows stay.
void EstimateWindow::clearSelected() {
    model_.setEach(table_->selectionModel()->selectedIndexes(), QVariant(),
                   QStringLiteral("очистку"));
}

void EstimateWindow::paste() {
    const std::string text = encoding::ToUtf8(QApplication::clipboard()->text());
    if (!model_.paste(table_->selectionModel()->selectedIndexes(),
                      ::estimate::ReadPastedTable(text)))
        tell(QStringLiteral("Ничего не вставлено: в буфере обмена нет значений для этих столбцов"));
}

// Each selected row moves one place; a block moves as a whole.
void EstimateWindow::moveSelected(int step) {
    const std::vector<std::size_t> selected = selectedRows();
    if (selected.empty() || (step < 0 && selected.front() == 0) ||
        (step > 0 && selected.back() + 1 >= model_.list().size()))
        return;
    undoStack_.push(new MovePositions(model_, selected, step));

    QItemSelection moved;
    for (const std::size_t row : selected) {
        const int at = static_cast<int>(step < 0 ? row - 1 : row + 1);
        moved.select(model_.index(at, 0), model_.index(at, ListColumnCount - 1));
    }
    table_->selectionModel()->select(moved, QItemSelectionModel::ClearAndSelect);
}

void EstimateWindow::toCalculator() {
    const QModelIndex current = table_->currentIndex();
    if (!model_.isPosition(current))
        return;
    calculator_.showInCalculator(
        model_.list().row(static_cast<std::size_t>(current.row())).position);
}

// The row keeps its place, name and prices: the dialog asks the count of the
// position the user stands on, which a new row beside it would only repeat.
void EstimateWindow::orderByMass() {
    const QModelIndex current = table_->currentIndex();
    if (!model_.isPosition(current))
        return;
    const auto at = static_cast<std::size_t>(current.row());
    ::estimate::ListRow row = model_.list().row(at);
    MassOrderDialog dialog(row.position, encoding::FromUtf8(::estimate::MassOrderApplyText), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    row.position = dialog.order().position;
    row.wantedMass.clear();
    undoStack_.push(new ReplacePositions(model_, {at}, {std::move(row)},
                                         encoding::FromUtf8(::estimate::MassOrderCommandName)));
}

// The selected rows with the columns' titles, as the table shows them; the
// whole list with the offer's totals under it, as the window shows them.
void EstimateWindow::copy() {
    const std::vector<std::size_t> selected = selectedRows();
    if (selected.empty())
        return;
    std::vector<::estimate::ClipboardRow> rows(1);
    for (int column = 0; column < ListColumnCount; ++column)
        rows[0].push_back(
            {std::string(::estimate::ColumnTitle(static_cast<ListColumn>(column))), false});
    for (const std::size_t row : selected) {
        ::estimate::ClipboardRow& cells = rows.emplace_back();
        for (int column = 0; column < ListColumnCount; ++column) {
            const auto listColumn = static_cast<ListColumn>(column);
            cells.push_back({::estimate::CellText(model_.list(), row, listColumn),
                             ::estimate::IsNumberColumn(listColumn)});
        }
    }
    if (selected.size() == model_.list().size()) {
        for (const ::estimate::OfferLine& line :
             ::estimate::OfferLines(model_.list(), model_.offer())) {
            ::estimate::ClipboardRow& cells = rows.emplace_back(ListColumnCount);
            cells[static_cast<std::size_t>(ListColumn::Name)] = {line.label, false};
            cells[static_cast<std::size_t>(ListColumn::Cost)] = {line.amount, true};
        }
    }
    QApplication::clipboard()->setMimeData(TableMimeData(rows, 1).release());
}

} // namespace ui::estimate
