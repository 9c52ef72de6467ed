#pragma once

// The list window "Смета": a table of positions with their totals, kept
// between runs. Every change is a command on the undo stack and is saved at
// once; the file operations behind the menu's dialogs take a path, so they
// can be driven without them.

#include "estimate/position.h"
#include "ui/estimate/calculator_link.h"
#include "ui/estimate/position_model.h"

#include <QMainWindow>
#include <QString>
#include <QUndoStack>
#include <vector>

class QAction;
class QTableView;

namespace ui::estimate {

class EstimateWindow : public QMainWindow {
    Q_OBJECT

public:
    // Reads the list kept at documentPath; a file that cannot be read is set
    // aside, and the status bar says so.
    EstimateWindow(CalculatorLink& calculator, QString documentPath, QWidget* parent = nullptr);
    ~EstimateWindow() override;

    // Shows the window, or brings it to the front when it is shown.
    void showAndRaise();

    // Adds a position at the end of the list and selects it; gives its row.
    std::size_t addPosition(const ::estimate::Position& position);

    // What the menu's dialogs do once a file is chosen; false when the file
    // could not be used, and the status bar says why.
    bool openDocument(const QString& path);
    bool saveDocumentAs(const QString& path);
    bool importCsv(const QString& path);
    bool exportCsv(const QString& path);

    // Why the list's last change is not kept; empty when it is.
    const QString& saveError() const { return saveError_; }
    // Offers to save rows that are not kept into a file of the user's choice
    // before they are lost; false when the user would rather stay.
    bool keepUnsaved();

    PositionModel& model() { return model_; }
    const PositionModel& model() const { return model_; }
    QTableView& table() const { return *table_; }
    QUndoStack& undoStack() { return undoStack_; }

signals:
    // A change could not be saved where the list is kept, after changes that
    // were: the first of a run of failures.
    void saveFailed(const QString& why);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createActions();
    void createMenus();
    void restoreLayout();
    void fitColumns();
    void updateActions();

    void addFromCalculator();
    void duplicate();
    void removeSelected();
    void moveSelected(int step);
    void toCalculator();
    void copy();
    void chooseAndOpen();
    void chooseAndSaveAs();
    void chooseAndImport();
    void chooseAndExport();
    // estimate_window_sheet.cpp
    void createSectionPreview();
    void printSheet();
    void exportSheetPdf();

    void save();
    void tell(const QString& message);
    std::vector<std::size_t> selectedRows() const;
    void selectRows(std::size_t first, std::size_t count);

    CalculatorLink& calculator_;
    QString documentPath_;
    bool saveAllowed_ = true;
    QString saveError_;
    QUndoStack undoStack_;
    PositionModel model_;
    QTableView* table_ = nullptr;

    QAction* addAction_ = nullptr;
    QAction* duplicateAction_ = nullptr;
    QAction* removeAction_ = nullptr;
    QAction* upAction_ = nullptr;
    QAction* downAction_ = nullptr;
    QAction* toCalculatorAction_ = nullptr;
    QAction* openAction_ = nullptr;
    QAction* saveAsAction_ = nullptr;
    QAction* importAction_ = nullptr;
    QAction* exportAction_ = nullptr;
    QAction* printAction_ = nullptr;
    QAction* exportPdfAction_ = nullptr;
    QAction* copyAction_ = nullptr;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    QAction* closeAction_ = nullptr;
};

} // namespace ui::estimate
