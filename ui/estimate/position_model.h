#pragma once

// The list as a table for the list window: one row per position and a last
// row of totals. The model only shows what estimate::PositionList computed;
// an edit in place becomes a command on the undo stack, and every change
// reaches the list through the commands (position_commands.h), which call the
// change functions below.

#include "estimate/list_table.h"
#include "estimate/position_list.h"

#include <QAbstractTableModel>
#include <cstdint>
#include <vector>

class QUndoStack;

namespace ui::estimate {

// The window shows the list's columns from № to the cost, in their order.
using ListColumn = ::estimate::ListColumn;
inline constexpr int ListColumnCount = static_cast<int>(ListColumn::Cost) + 1;

class PositionModel : public QAbstractTableModel {
    Q_OBJECT

public:
    PositionModel(QUndoStack& undoStack, QObject* parent = nullptr);

    const ::estimate::PositionList& list() const { return list_; }
    // The row of the totals, after the positions.
    int totalsRow() const { return static_cast<int>(list_.size()); }
    bool isPosition(const QModelIndex& index) const {
        return index.isValid() && index.row() < totalsRow();
    }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Pushes the edit as a command: the edit role takes texts, and the alloy
    // column the catalogue position.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    // Why an edited text cannot go into the cell; empty when it can.
    QString editRefusal(const QModelIndex& index, const QString& text) const;

    // The changes, for the commands.
    void insertPositions(std::size_t at, std::span<const ::estimate::ListRow> rows);
    std::vector<::estimate::ListRow> removePositions(std::size_t at, std::size_t count);
    // Rows that need not stand together (`at` ascending, without repeats),
    // as one change of the list however many they are.
    std::vector<::estimate::ListRow> removeEach(std::span<const std::size_t> at);
    void insertEach(std::span<const std::size_t> at, std::span<const ::estimate::ListRow> rows);
    void replacePosition(std::size_t at, ::estimate::ListRow row);
    void movePosition(std::size_t from, std::size_t to);
    void resetPositions(std::vector<::estimate::ListRow> rows);

signals:
    // Once after every change of the list, however many rows it touched.
    void listChanged();

private:
    QVariant display(int row, ListColumn column) const;
    QVariant totalsDisplay(ListColumn column) const;
    QVariant edit(int row, ListColumn column) const;
    void renumberFrom(std::size_t first);
    void totalsChanged();

    QUndoStack& undoStack_;
    ::estimate::PositionList list_;
};

// The column's header, as the list's other faces title it.
QString HeaderText(ListColumn column);

} // namespace ui::estimate
