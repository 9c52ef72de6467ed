#include "ui/estimate/position_commands.h"

#include "ui/estimate/position_model.h"

#include <algorithm>

namespace ui::estimate {
namespace {

// The undo menu reads «Отменить добавление», so the names are lower case.
QString NameOf(Insertion insertion) {
    switch (insertion) {
    case Insertion::Addition:
        return QStringLiteral("добавление");
    case Insertion::Duplication:
        return QStringLiteral("дублирование");
    }
    return {};
}

} // namespace

InsertPositions::InsertPositions(PositionModel& model, std::size_t at,
                                 std::vector<::estimate::ListRow> rows, Insertion insertion)
    : QUndoCommand(NameOf(insertion)), model_(model), at_(at), rows_(std::move(rows)) {}

void InsertPositions::redo() {
    model_.insertPositions(at_, rows_);
}

void InsertPositions::undo() {
    model_.removePositions(at_, rows_.size());
}

ImportPositions::ImportPositions(PositionModel& model, ::estimate::PositionList rows,
                                 const QString& fileName)
    : QUndoCommand(QStringLiteral("импорт ") + fileName), model_(model), at_(model.list().size()),
      rows_(std::move(rows)) {}

void ImportPositions::redo() {
    model_.appendList(std::move(rows_));
}

void ImportPositions::undo() {
    rows_ = model_.takeTail(at_);
}

RemovePositions::RemovePositions(PositionModel& model, std::vector<std::size_t> rows)
    : QUndoCommand(QStringLiteral("удаление")), model_(model), at_(std::move(rows)) {
    std::sort(at_.begin(), at_.end());
    at_.erase(std::unique(at_.begin(), at_.end()), at_.end());
}

void RemovePositions::redo() {
    removed_ = model_.removeEach(at_);
}

void RemovePositions::undo() {
    model_.insertEach(at_, removed_);
    removed_.clear();
}

EditPosition::EditPosition(PositionModel& model, std::size_t at, ::estimate::ListRow after,
                           ::estimate::ListColumn column)
    : QUndoCommand(QStringLiteral("изменение: ") + HeaderText(column)), model_(model), at_(at),
      before_(model.list().row(at)), after_(std::move(after)) {}

void EditPosition::redo() {
    model_.replacePosition(at_, after_);
}

void EditPosition::undo() {
    model_.replacePosition(at_, before_);
}

MovePositions::MovePositions(PositionModel& model, std::vector<std::size_t> rows, int step)
    : QUndoCommand(QStringLiteral("перемещение")), model_(model), rows_(std::move(rows)),
      step_(step) {
    std::sort(rows_.begin(), rows_.end());
}

// The row nearest the way goes moves first, so that none jumps over another.
void MovePositions::moveAll(const std::vector<std::size_t>& from, int step) {
    const auto moveOne = [&](std::size_t row) {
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
    std::vector<std::size_t> moved = rows_;
    for (std::size_t& row : moved)
        row = step_ < 0 ? row - 1 : row + 1;
    moveAll(moved, -step_);
}

ReplaceList::ReplaceList(PositionModel& model, ::estimate::PositionList list,
                         const QString& fileName)
    : QUndoCommand(QStringLiteral("открытие ") + fileName), model_(model), other_(std::move(list)) {
}

void ReplaceList::redo() {
    model_.swapList(other_);
}

void ReplaceList::undo() {
    model_.swapList(other_);
}

} // namespace ui::estimate
