#pragma once

// The list window "Смета": a table of positions with their totals, kept
// between runs. Every change is a command on the undo stack and is saved at
// once; the file operations behind the menu's dialogs take a path, so they
// can be driven without them.
//
// The list is also a document, as in an editor (estimate_document.h): it may
// have a file of the user's (Открыть, Сохранить как), which "Сохранить" writes and the title
// names, with a mark while the list differs from it. Work that no file of the
// user's holds is not replaced (Новая смета, Открыть) without a question.

#include "estimate/cut/cut_list.h"
#include "estimate/cut/cut_view.h"
#include "estimate/list/position.h"
#include "estimate/paper/sheet_content.h"
#include "storage/list_reading.h"
#include "ui/estimate/background_save.h"
#include "ui/estimate/calculator_link.h"
#include "ui/estimate/estimate_document.h"
#include "ui/sheet/list_core.h"

#include <QMainWindow>
#include <QString>
#include <QUndoStack>
#include <optional>
#include <vector>

class QAction;
class QDockWidget;
class QLabel;
class QTableView;

namespace ui::estimate {

class CutWindow;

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
    std::size_t addPosition(const core::Position& position);

    // What the menu's dialogs do once a file is chosen; false when the file
    // could not be used, and the status bar says why.
    bool openDocument(const QString& path);
    bool saveDocumentAs(const QString& path);
    // The user's file of the list; empty while it has none.
    const QString& documentFile() const { return document_.file(); }
    bool importCsv(const QString& path);
    bool exportCsv(const QString& path);
    // The list and its offer as a workbook, with the cut plan where the sheet
    // has it.
    bool exportXlsx(const QString& path);

    // Why the list's last change is not kept; empty when it is, or while it
    // is being saved (in the background: see finishSaving()).
    const QString& saveError() const { return document_.saveError(); }
    // Waits until every change is written where the list is kept, or has
    // failed to be, and takes what each write gave.
    void finishSaving();
    // Offers to save rows that are not kept into a file of the user's choice
    // before they are lost; false when the user would rather stay.
    bool keepUnsaved();

    EstimateDocument& document() { return document_; }
    PositionModel& model() { return document_.model(); }
    const PositionModel& model() const { return document_.model(); }
    QTableView& table() const { return *table_; }
    QUndoStack& undoStack() { return document_.undoStack(); }
    // The settings of the list's cut plan, kept with its document.
    const core::CutSettings& cutSettings() const { return document_.cutSettings(); }
    // The "Раскрой" window, made when first asked for.
    CutWindow& cutWindow();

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

    void updateTitle();
    // Whether the list may be replaced: asks first when it has changes that
    // its file does not hold, and saves them when the user says so.
    bool askToReplace();
    void newDocument();
    bool saveDocument();
    // A file chosen in a dialog that starts in the folder last used; empty
    // when cancelled.
    QString chooseFile(const QString& title, const QString& filter, const QString& proposedName,
                       bool saving);
    QString proposedName(const QString& suffix) const;
    // The folder of the file chosen last, and remembering it.
    QString lastFolder() const;
    void rememberFolder(const QString& file);
    void sortByHeader(int section);
    void keepNumbersAndTotalsInView();

    void addFromCalculator();
    void duplicate();
    void removeSelected();
    void clearSelected();
    void paste();
    void moveSelected(int step);
    void toCalculator();
    // The count and length that make a mass, asked in a dialog for the
    // current row and applied to it.
    void orderByMass();
    void copy();
    void chooseAndOpen();
    void chooseAndSaveAs();
    void chooseAndImport();
    void chooseAndExport();
    // estimate_window_sheet.cpp
    void createSectionPreview();
    void createOfferTotals();
    void editOffer();
    // A sheet of no positions is refused, and the status bar says so.
    bool sheetHasPositions();
    core::SheetParts sheetParts() const;
    void printSheet();
    void exportSheetPdf();
    void printOffer();
    void exportOfferPdf();
    void chooseAndExportXlsx();

    // estimate_window_cut.cpp
    void createCutActions();
    void showCutWindow();
    // The plan for the sheet and the workbook, when they are to have it.
    std::optional<core::CutPlan> sheetCutPlan();
    std::optional<core::CutPlanView> sheetCut();

    // estimate_window_files.cpp
    bool loadingSucceeded(const QString& path, const storage::ListReading& reading);

    void tell(const QString& message);
    std::vector<std::size_t> selectedRows() const;
    void selectRows(std::size_t first, std::size_t count);

    CalculatorLink& calculator_;
    EstimateDocument document_;
    int sortedAt_ = -1; // the undo index after the last sort by a header
    QTableView* table_ = nullptr;
    QDockWidget* sectionDock_ = nullptr;
    QLabel* offerTotals_ = nullptr;
    CutWindow* cutWindow_ = nullptr;
    QAction* cutAction_ = nullptr;
    QAction* sheetCutAction_ = nullptr;

    QAction* addAction_ = nullptr;
    QAction* duplicateAction_ = nullptr;
    QAction* removeAction_ = nullptr;
    QAction* clearAction_ = nullptr;
    QAction* pasteAction_ = nullptr;
    QAction* upAction_ = nullptr;
    QAction* downAction_ = nullptr;
    QAction* toCalculatorAction_ = nullptr;
    QAction* orderByMassAction_ = nullptr;
    QAction* newAction_ = nullptr;
    QAction* openAction_ = nullptr;
    QAction* saveAction_ = nullptr;
    QAction* saveAsAction_ = nullptr;
    QAction* importAction_ = nullptr;
    QAction* exportAction_ = nullptr;
    QAction* exportXlsxAction_ = nullptr;
    QAction* printAction_ = nullptr;
    QAction* exportPdfAction_ = nullptr;
    QAction* printOfferAction_ = nullptr;
    QAction* exportOfferPdfAction_ = nullptr;
    QAction* offerAction_ = nullptr;
    QAction* tableOnlyAction_ = nullptr;
    QAction* copyAction_ = nullptr;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    QAction* closeAction_ = nullptr;
};

} // namespace ui::estimate
