#include "ui/estimate/position_commands.h"

#include "ui/estimate/position_model.h"

#include <algorithm>

namespace ui::estimate {

InsertPositions::InsertPositions(PositionModel& model, std::size_t at,
                                 std::vector<::estimate::csv::Row> rows, const QString& text)
    : QUndoCommand(text), model_(model), at_(at), rows_(std::move(rows)) {}

void InsertPositions::redo() {
    model_.insertPositions(at_, rows_);
}

void InsertPositions::undo() {
    model_.removePositions(at_, rows_.size());
}

RemovePositions::RemovePositions(PositionModel& model, std::vector<std::size_t> rows)
    : QUndoCommand(QStringLiteral("удаление")), model_(model), at_(std::move(rows)) {
    std::sort(at_.begin(), at_.end());
    at_.erase(std::unique(at_.begin(), at_.end()), at_.end());
}

void RemovePositions::redo() {
    removed_.assign(at_.size(), {});
    for (std::size_t i = at_.size(); i-- > 0;)
        removed_[i] = std::move(model_.removePositions(at_[i], 1).front());
}

void RemovePositions::undo() {
    for (std::size_t i = 0; i < at_.size(); ++i)
        model_.insertPositions(at_[i], std::span(&removed_[i], 1));
}

EditPosition::EditPosition(PositionModel& model, std::size_t at, ::estimate::csv::Row after,
                           const QString& text)
    : QUndoCommand(text), model_(model), at_(at), before_(model.list().row(at)),
      after_(std::move(after)) {}

void EditPosition::redo() {
    model_.replacePosition(at_, after_);
}

void EditPosition::undo() {
    model_.replacePosition(at_, before_);
}

MovePosition::MovePosition(PositionModel& model, std::size_t from, std::size_t to)
    : QUndoCommand(QStringLiteral("перемещение")), model_(model), from_(from), to_(to) {}

void MovePosition::redo() {
    model_.movePosition(from_, to_);
}

void MovePosition::undo() {
    model_.movePosition(to_, from_);
}

ReplaceList::ReplaceList(PositionModel& model, std::vector<::estimate::csv::Row> rows,
                         const QString& text)
    : QUndoCommand(text), model_(model),
      before_(model.list().rows().begin(), model.list().rows().end()), after_(std::move(rows)) {}

void ReplaceList::redo() {
    model_.resetPositions(after_);
}

void ReplaceList::undo() {
    model_.resetPositions(before_);
}

} // namespace ui::estimate
