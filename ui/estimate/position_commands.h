#pragma once

// Every change of the list is one of these commands on the window's undo
// stack, so that "Отменить" and "Повторить" take back and redo each of them.

#include "estimate/csv_columns.h"

#include <QUndoCommand>
#include <vector>

namespace ui::estimate {

class PositionModel;

class InsertPositions : public QUndoCommand {
public:
    InsertPositions(PositionModel& model, std::size_t at, std::vector<::estimate::csv::Row> rows,
                    const QString& text);
    void redo() override;
    void undo() override;

private:
    PositionModel& model_;
    std::size_t at_;
    std::vector<::estimate::csv::Row> rows_;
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
    std::vector<::estimate::csv::Row> removed_;
};

class EditPosition : public QUndoCommand {
public:
    EditPosition(PositionModel& model, std::size_t at, ::estimate::csv::Row after,
                 const QString& text);
    void redo() override;
    void undo() override;

private:
    PositionModel& model_;
    std::size_t at_;
    ::estimate::csv::Row before_;
    ::estimate::csv::Row after_;
};

class MovePosition : public QUndoCommand {
public:
    MovePosition(PositionModel& model, std::size_t from, std::size_t to);
    void redo() override;
    void undo() override;

private:
    PositionModel& model_;
    std::size_t from_;
    std::size_t to_;
};

// Puts another list in place of the whole list: a document opened.
class ReplaceList : public QUndoCommand {
public:
    ReplaceList(PositionModel& model, std::vector<::estimate::csv::Row> rows, const QString& text);
    void redo() override;
    void undo() override;

private:
    PositionModel& model_;
    std::vector<::estimate::csv::Row> before_;
    std::vector<::estimate::csv::Row> after_;
};

} // namespace ui::estimate
