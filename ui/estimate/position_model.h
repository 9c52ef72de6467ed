#pragma once

// The list as a table for the list window: one row per position and a last
// row of totals. The model only shows what estimate::PositionList computed;
// an edit in place becomes a command on the undo stack, and every change
// reaches the list through the commands (position_commands.h), which call the
// change functions below.

#include "estimate/list/list_table.h"
#include "estimate/list/position_list.h"
#include "estimate/offer/offer.h"
#include "ui/sheet/list_core.h"

#include <QAbstractTableModel>
#include <cstdint>
#include <vector>

class QUndoStack;

namespace ui::estimate {

// The window shows the list's columns from № to the cost, in their order.
using ListColumn = core::ListColumn;
inline constexpr int ListColumnCount = static_cast<int>(ListColumn::Cost) + 1;

class PositionModel : public QAbstractTableModel {
    Q_OBJECT

public:
    PositionModel(QUndoStack& undoStack, QObject* parent = nullptr);

    const core::PositionList& list() const { return list_; }
    // The list as an offer: its header, НДС rate and markup.
    const core::Offer& offer() const { return offer_; }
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
    // Pushes the edit as a command: the edit role takes texts, the alloy
    // column the catalogue position and the price basis column its number
    // (estimate::PriceBasis).
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    // Sets one value in every editable cell of `cells` as one command named
    // `name`; a null value empties the cells. False when no cell changed.
    bool setEach(const QModelIndexList& cells, const QVariant& value, const QString& name);
    // Pastes a spreadsheet's cells (estimate::ReadPastedTable) as one
    // command: one value into every selected cell, or a block to the right
    // and down from the selection's top left cell (from the name's column
    // below the list without a selection), by the columns' titles when the
    // list's own header comes first. Numbers are read as pasted numbers;
    // rows past the list's end are added. False when nothing changed.
    bool paste(const QModelIndexList& selected, const std::vector<std::vector<std::string>>& cells);
    // Puts the rows in the column's order as one command.
    void sortRows(ListColumn column, Qt::SortOrder order);
    // Why an edited text cannot go into the cell; empty when it can.
    QString editRefusal(const QModelIndex& index, const QString& text) const;
    // What a typed number whose comma may have meant thousands was read as;
    // empty for any other.
    QString decimalCommaNote(const QModelIndex& index, const QString& text) const;

    // The changes, for the commands.
    void insertPositions(std::size_t at, std::span<const core::ListRow> rows);
    std::vector<core::ListRow> removePositions(std::size_t at, std::size_t count);
    // Rows that need not stand together (`at` ascending, without repeats),
    // as one change of the list however many they are.
    std::vector<core::ListRow> removeEach(std::span<const std::size_t> at);
    void insertEach(std::span<const std::size_t> at, std::span<const core::ListRow> rows);
    void replacePosition(std::size_t at, core::ListRow row);
    // Rows anywhere in the list as one change (`at` without repeats).
    void replaceEach(std::span<const std::size_t> at, std::span<const core::ListRow> rows);
    // `order[i]` is the row that comes to stand at i.
    void reorder(std::span<const std::size_t> order);
    void movePosition(std::size_t from, std::size_t to);
    // A list read and computed elsewhere: moved in, as the rows after the
    // last, and out again; or put in place of the whole list, which `other`
    // then holds.
    void appendList(core::PositionList&& rows);
    core::PositionList takeTail(std::size_t from);
    void swapList(core::PositionList& other);
    // Gives the offer it replaces back.
    core::Offer replaceOffer(core::Offer offer);

signals:
    // Once after every change of the list, however many rows it touched.
    void listChanged();
    void offerChanged();

private:
    QVariant display(int row, ListColumn column) const;
    QVariant totalsDisplay(ListColumn column) const;
    QVariant edit(int row, ListColumn column) const;
    void renumberFrom(std::size_t first);
    void totalsChanged();

    QUndoStack& undoStack_;
    core::PositionList list_;
    core::Offer offer_;
};

// The column's header, as the list's other faces title it.
QString HeaderText(ListColumn column);

} // namespace ui::estimate
