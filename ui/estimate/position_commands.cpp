/*
 * Undo commands that each hold a reference to the `PositionModel` and enough data to run a change
 * both ways. Pushing a command onto the stack runs its `redo()` at once, and `redo()`/`undo()`
 * call the model's mutating methods, which emit the view's signals. Most commands record their
 * "before" state in the constructor, so they must be built while the model still holds that state
 * and replayed in stack order. `ImportPositions` and `SetOffer` instead move their data back and
 * forth between the model and the command.
 */
#include "ui/estimate/position_commands.h"

#include "encoding/utf8.h"
#include "estimate/list/list_edit.h"
#include "ui/estimate/position_model.h"

#include <algorithm>

namespace ui::estimate {
namespace {

// Gives the undo menu text for the insertion kind; an enum value outside the three cases gets an
// empty name.
QString NameOf(Insertion insertion) {
    switch (insertion) {
    case Insertion::Addition:
        return encoding::FromUtf8(core::AdditionName);
    case Insertion::Duplication:
        return encoding::FromUtf8(core::DuplicationName);
    case Insertion::Paste:
        return encoding::FromUtf8(core::PasteName);
    }
    return {};
}

} // namespace

InsertPositions::InsertPositions(PositionModel& model, std::size_t at,
                                 std::vector<core::ListRow> rows, Insertion insertion)
    : QUndoCommand(NameOf(insertion)), model_(model), at_(at), rows_(std::move(rows)) {}

void InsertPositions::redo() {
    model_.insertPositions(at_, rows_);
}

void InsertPositions::undo() {
    model_.removePositions(at_, rows_.size());
}

// `at_` is the list's length when the command is built, which is where the appended rows will
// start.
ImportPositions::ImportPositions(PositionModel& model, core::PositionList rows,
                                 const QString& fileName)
    : QUndoCommand(encoding::FromUtf8(core::ImportName(encoding::ToUtf8(fileName)))), model_(model),
      at_(model.list().size()), rows_(std::move(rows)) {}

void ImportPositions::redo() {
    // Moves the rows into the list, leaving `rows_` empty until `undo()` takes them back out from
    // `at_`.
    model_.appendList(std::move(rows_));
}

void ImportPositions::undo() {
    rows_ = model_.takeTail(at_);
}

RemovePositions::RemovePositions(PositionModel& model, std::vector<std::size_t> rows)
    : QUndoCommand(encoding::FromUtf8(core::RemovalName)), model_(model), at_(std::move(rows)) {
    // Sorting and de-duplicating means each row is removed once and the indices are ascending,
    // which both `removeEach` and `insertEach` rely on.
    std::sort(at_.begin(), at_.end());
    at_.erase(std::unique(at_.begin(), at_.end()), at_.end());
}

void RemovePositions::redo() {
    // The removed rows come back in the same ascending order as `at_`, so `undo()` can pair them
    // index by index.
    removed_ = model_.removeEach(at_);
}

void RemovePositions::undo() {
    model_.insertEach(at_, removed_);
    removed_.clear();
}

EditPosition::EditPosition(PositionModel& model, std::size_t at, core::ListRow after,
                           core::ListColumn column)
    : QUndoCommand(encoding::FromUtf8(core::EditName(column))), model_(model), at_(at),
      before_(model.list().row(at)), after_(std::move(after)) {}

void EditPosition::redo() {
    model_.replacePosition(at_, after_);
}

void EditPosition::undo() {
    model_.replacePosition(at_, before_);
}

ReplacePositions::ReplacePositions(PositionModel& model, std::vector<std::size_t> at,
                                   std::vector<core::ListRow> after, const QString& name)
    : QUndoCommand(name), model_(model), at_(std::move(at)), after_(std::move(after)) {
    before_.reserve(at_.size());
    for (const std::size_t row : at_)
        before_.push_back(model.list().row(row));
}

void ReplacePositions::redo() {
    model_.replaceEach(at_, after_);
}

void ReplacePositions::undo() {
    model_.replaceEach(at_, before_);
}

ReorderPositions::ReorderPositions(PositionModel& model, std::vector<std::size_t> order,
                                   const QString& columnTitle)
    : QUndoCommand(encoding::FromUtf8(core::SortName(encoding::ToUtf8(columnTitle)))),
      model_(model), order_(std::move(order)), back_(order_.size()) {
    // Builds the inverse permutation: for `order_` {2,0,1}, `back_` is {1,2,0}, which puts rows
    // r2,r0,r1 back as r0,r1,r2.
    for (std::size_t to = 0; to < order_.size(); ++to)
        back_[order_[to]] = to;
}

void ReorderPositions::redo() {
    model_.reorder(order_);
}

void ReorderPositions::undo() {
    model_.reorder(back_);
}

MovePositions::MovePositions(PositionModel& model, std::vector<std::size_t> rows, int step)
    : QUndoCommand(encoding::FromUtf8(core::MoveName)), model_(model), rows_(std::move(rows)),
      step_(step) {
    std::sort(rows_.begin(), rows_.end());
}

// The row nearest the way goes moves first, so that none jumps over another.
void MovePositions::moveAll(const std::vector<std::size_t>& from, int step) {
    const auto moveOne = [&](std::size_t row) {
        // Each call moves a single row by one place; rows are walked from the side they move
        // towards, so a moving row never lands where another row still has to leave.
        model_.movePosition(row, step < 0 ? row - 1 : row + 1);
    };
    if (step < 0)
        std::for_each(from.begin(), from.end(), moveOne);
    else
        std::for_each(from.rbegin(), from.rend(), moveOne);
}

void MovePositions::redo() {
    moveAll(rows_, step_);
}

void MovePositions::undo() {
    // After the move every row stands one place along; for rows {2,3} moved up, `moved` is {1,2},
    // and moving those down by one restores them.
    std::vector<std::size_t> moved = rows_;
    for (std::size_t& row : moved)
        row = step_ < 0 ? row - 1 : row + 1;
    moveAll(moved, -step_);
}

SetOffer::SetOffer(PositionModel& model, core::Offer offer)
    : QUndoCommand(encoding::FromUtf8(core::OfferChangeName)), model_(model),
      other_(std::move(offer)) {}

void SetOffer::redo() {
    // `redo` and `undo` are the same swap: the model takes `other_` and hands back the offer it
    // held, which becomes `other_` for the next call.
    other_ = model_.replaceOffer(std::move(other_));
}

void SetOffer::undo() {
    other_ = model_.replaceOffer(std::move(other_));
}

} // namespace ui::estimate
