#pragma once

// Every change of the list is one of these commands on the window's undo
// stack, so that "Отменить" and "Повторить" take back and redo each of them.

#include "estimate/list/list_row.h"
#include "estimate/list/list_table.h"
#include "estimate/list/position_list.h"
#include "estimate/offer/offer.h"
#include "ui/sheet/list_core.h"

#include <QUndoCommand>
#include <cstdint>
#include <vector>

namespace ui::estimate {

class PositionModel;

// How rows come into the list; the command's name in the undo menu says it.
enum class Insertion : std::uint8_t { Addition, Duplication, Paste };

class InsertPositions : public QUndoCommand {
public:
    InsertPositions(PositionModel& model, std::size_t at, std::vector<core::ListRow> rows,
                    Insertion insertion);
    void redo() override;
    void undo() override;

private:
    PositionModel& model_;
    std::size_t at_;
    std::vector<core::ListRow> rows_;
};

// Adds the rows of a CSV file, read and computed in another thread, after
// the last row; they move between the list and the command, never copied.
class ImportPositions : public QUndoCommand {
public:
    ImportPositions(PositionModel& model, core::PositionList rows, const QString& fileName);
    void redo() override;
    void undo() override;

private:
    PositionModel& model_;
    std::size_t at_;
    core::PositionList rows_; // while they are not in the list
};

// Removes rows that need not stand together.
class RemovePositions : public QUndoCommand {
public:
    RemovePositions(PositionModel& model, std::vector<std::size_t> rows);
    void redo() override;
    void undo() override;

private:
    PositionModel& model_;
    std::vector<std::size_t> at_; // ascending
    std::vector<core::ListRow> removed_;
};

class EditPosition : public QUndoCommand {
public:
    EditPosition(PositionModel& model, std::size_t at, core::ListRow after,
                 core::ListColumn column);
    void redo() override;
    void undo() override;

private:
    PositionModel& model_;
    std::size_t at_;
    core::ListRow before_;
    core::ListRow after_;
};

// Changes rows anywhere in the list at once: emptied cells, one value typed
// into many rows, a paste.
class ReplacePositions : public QUndoCommand {
public:
    ReplacePositions(PositionModel& model, std::vector<std::size_t> at,
                     std::vector<core::ListRow> after, const QString& name);
    void redo() override;
    void undo() override;

private:
    PositionModel& model_;
    std::vector<std::size_t> at_;
    std::vector<core::ListRow> before_;
    std::vector<core::ListRow> after_;
};

// Puts the rows in another order: a sort by the column `columnTitle`.
class ReorderPositions : public QUndoCommand {
public:
    // `order[i]` is the row that comes to stand at i.
    ReorderPositions(PositionModel& model, std::vector<std::size_t> order,
                     const QString& columnTitle);
    void redo() override;
    void undo() override;

private:
    PositionModel& model_;
    std::vector<std::size_t> order_;
    std::vector<std::size_t> back_;
};

// Moves rows one place up (step -1) or down (+1); rows that stand together
// move as a block. The rows must have room to move.
class MovePositions : public QUndoCommand {
public:
    MovePositions(PositionModel& model, std::vector<std::size_t> rows, int step);
    void redo() override;
    void undo() override;

private:
    void moveAll(const std::vector<std::size_t>& from, int step);

    PositionModel& model_;
    std::vector<std::size_t> rows_; // ascending, before the move
    int step_;
};

// Sets the offer's header, its НДС rate and markup.
class SetOffer : public QUndoCommand {
public:
    SetOffer(PositionModel& model, core::Offer offer);
    void redo() override;
    void undo() override;

private:
    PositionModel& model_;
    core::Offer other_; // the offer that is not in the model
};

} // namespace ui::estimate
