#pragma once

// The list window's table view: a value typed with several rows selected goes
// into each of them, in the edited cell's column, as one step of undo.

#include <QTableView>

class QUndoStack;

namespace ui::estimate {

class PositionModel;

class PositionTable : public QTableView {
    Q_OBJECT

public:
    PositionTable(PositionModel& model, QUndoStack& undoStack, QWidget* parent = nullptr);

protected:
    void commitData(QWidget* editor) override;

private:
    PositionModel& model_;
    QUndoStack& undoStack_;
};

} // namespace ui::estimate
