/*
 * Builds and runs the list window over one EstimateDocument: a table on the document's model and
 * undo stack, actions made from one table of rows, placed in the menus, the toolbar and the
 * table's context menu, and a layout restored from QSettings. The constructor's order matters:
 * createMenus uses the actions, the dock and the cut actions made before it, and restoreLayout
 * needs the named toolbar and dock to exist. The document is read with keep() only after its
 * signals are connected. After that, every change of the list refreshes the actions and widens the
 * columns, and any move of the undo stack away from the last header sort hides the sort indicator.
 * Closing saves the layout and, in the last top-level window, offers to keep rows not yet saved.
 */
#include "ui/estimate/estimate_window.h"

#include "encoding/utf8.h"
#include "estimate/list/list_commands.h"
#include "ui/estimate/position_delegate.h"
#include "ui/estimate/position_table.h"
#include "ui/toolkit/picture.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QUndoStack>
#include <algorithm>

namespace ui::estimate {
namespace {

// Keys inside the SettingsGroup group of the layout store; FolderKey is also read and written
// outside the group, with the group joined to it as a path.
const QString SettingsGroup = QStringLiteral("EstimateWindow");
const QString GeometryKey = QStringLiteral("geometry");
const QString StateKey = QStringLiteral("state");
const QString ColumnsKey = QStringLiteral("columns");
const QString FolderKey = QStringLiteral("folder");

// The window's layout is kept apart from the calculator's own settings file.
QSettings LayoutSettings() {
    // The same pair of names is used in estimate_window_cut.cpp for the sheet-with-cut choice, so
    // both choices live in one store.
    return QSettings(QStringLiteral("Vemlo"), QStringLiteral("Vemlo"));
}

// How long tell() keeps a message in the status bar; showMessage takes milliseconds, so this is
// multiplied by 1000.
constexpr int TellSeconds = 10;

// The widths of the columns until the user changes them, in characters; a
// column grows to its widest text up to WidestColumn.
constexpr std::array<int, ListColumnCount> ColumnWidths = {5,  24, 16, 16, 10, 8, 10, 12,
                                                           11, 10, 10, 7,  11, 7, 14, 14};
// A cap in characters for fitColumns: at an average character width of 7 px a column grows to at
// most 280 px.
constexpr int WidestColumn = 40;

// A command's menu text, converted from the UTF-8 text the core gives.
QString ActionText(core::ListCommand command) {
    return encoding::FromUtf8(core::CommandText(command));
}

} // namespace

EstimateWindow::EstimateWindow(CalculatorLink& calculator, QString documentPath, QWidget* parent)
    : QMainWindow(parent), calculator_(calculator) {
    setObjectName("EstimateWindow");
    setWindowIcon(toolkit::PictureIcon(QStringLiteral(":/icon.svg")));

    // The table edits the document's model through its undo stack, so every edit in a cell is an
    // undoable command.
    table_ = new PositionTable(document_.model(), document_.undoStack(), this);
    table_->setObjectName("table");
    // The delegate is parented to the table and is destroyed with it; its refusals and the way it
    // read a value reach the status bar for TellSeconds.
    auto* delegate = new PositionDelegate(table_);
    connect(delegate, &PositionDelegate::refused, this, &EstimateWindow::tell);
    connect(delegate, &PositionDelegate::readAs, this, &EstimateWindow::tell);
    table_->setItemDelegate(delegate);
    // Cells, as in a spreadsheet: Delete empties them, a paste fills them.
    table_->setSelectionBehavior(QAbstractItemView::SelectItems);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // AnyKeyPressed lets typing start an edit, as in a spreadsheet.
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    // The right-click menu is the list of actions that createMenus adds to the table.
    table_->setContextMenuPolicy(Qt::ActionsContextMenu);
    table_->verticalHeader()->hide();
    // Rows of one height, so that a long list scrolls without measuring them.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->setWordWrap(false);
    // Each column starts at its width in ColumnWidths, in characters, or at the header's hint when
    // that is wider: at 7 px per character, column 1 starts at 24 × 7 = 168 px. restoreLayout may
    // later replace these widths with the saved ones.
    const int character = fontMetrics().averageCharWidth();
    for (int column = 0; column < ListColumnCount; ++column)
        table_->setColumnWidth(column,
                               std::max(ColumnWidths[static_cast<std::size_t>(column)] * character,
                                        table_->horizontalHeader()->sectionSizeHint(column)));
    // The view does no sorting of its own here; each header click is turned into a sort command on
    // the model by sortByHeader.
    table_->horizontalHeader()->setSectionsClickable(true);
    connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &EstimateWindow::sortByHeader);

    // createMenus uses the actions made here, the dock from createSectionPreview and the cut
    // actions from createCutActions, so it must come after all of them. restoreLayout comes last,
    // so that the named toolbar and dock exist for restoreState.
    createActions();
    createCutActions();
    createSectionPreview();
    createOfferTotals();
    createMenus();
    restoreLayout();

    connect(&document_, &EstimateDocument::fileChanged, this, &EstimateWindow::updateTitle);
    // Every failure is shown in the status bar, but the window's own signal is emitted only for
    // the first failure of a run.
    connect(&document_, &EstimateDocument::saveFailed, this,
            [this](const QString& why, bool afterSaves) {
                statusBar()->showMessage(why);
                // Once for each run of failures, not at every change.
                if (afterSaves)
                    emit saveFailed(why);
            });
    // keep() is called only after saveFailed is connected, so a failure to save from then on
    // reaches the status bar; a message about reading the kept file is shown too.
    if (const QString told = document_.keep(documentPath); !told.isEmpty())
        statusBar()->showMessage(told);
    // Both a new selection and a new current cell change which actions apply.
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { updateActions(); });
    connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { updateActions(); });
    connect(&document_.model(), &PositionModel::listChanged, this, [this] {
        updateActions();
        fitColumns();
        keepNumbersAndTotalsInView();
    });
    // listChanged is connected only after keep() has read the list, so the first state is brought
    // up to date by hand.
    updateActions();
    fitColumns();
    keepNumbersAndTotalsInView();

    // The stack emits indexChanged while sortByHeader is still pushing its sort, before sortedAt_
    // is set, so the indicator is hidden and then shown again there. Any later edit, undo or redo
    // hides it, and coming back to sortedAt_ does not show it again.
    connect(&document_.undoStack(), &QUndoStack::indexChanged, this, [this](int index) {
        if (index != sortedAt_)
            table_->horizontalHeader()->setSortIndicatorShown(false);
    });
    updateTitle();
}

// The undo stack, cleared as it goes, would show a sort on a window already
// gone.
EstimateWindow::~EstimateWindow() {
    document_.undoStack().disconnect(this);
}

void EstimateWindow::createActions() {
    struct ActionRow {
        QAction*& action;
        core::ListCommand command;
        QKeySequence keys;
        QStyle::StandardPixmap icon;
        void (EstimateWindow::*slot)();
    };
    // Keys are given as keys: Qt's standard ones follow the desktop's theme,
    // and with none (openbox, a bare X session) it binds no key to "Save As"
    // and only Ctrl+Shift+Z to "Redo".
    const auto up = [this] { moveSelected(-1); };
    const auto down = [this] { moveSelected(+1); };
    // Rows with no slot (up, down, save) are connected after the loop: their handlers need an
    // argument or return a value.
    const ActionRow rows[] = {
        {addAction_, core::ListCommand::AddFromCalculator, QKeySequence(Qt::CTRL | Qt::Key_D),
         QStyle::SP_FileDialogNewFolder, &EstimateWindow::addFromCalculator},
        {duplicateAction_, core::ListCommand::Duplicate,
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D), QStyle::SP_FileDialogDetailedView,
         &EstimateWindow::duplicate},
        {removeAction_, core::ListCommand::Remove, QKeySequence(Qt::CTRL | Qt::Key_Delete),
         QStyle::SP_TrashIcon, &EstimateWindow::removeSelected},
        {clearAction_, core::ListCommand::Clear, QKeySequence(Qt::Key_Delete),
         QStyle::SP_DialogResetButton, &EstimateWindow::clearSelected},
        {pasteAction_, core::ListCommand::Paste, QKeySequence(Qt::CTRL | Qt::Key_V),
         QStyle::SP_FileDialogToParent, &EstimateWindow::paste},
        {upAction_, core::ListCommand::MoveUp, QKeySequence(Qt::CTRL | Qt::Key_Up),
         QStyle::SP_ArrowUp, nullptr},
        {downAction_, core::ListCommand::MoveDown, QKeySequence(Qt::CTRL | Qt::Key_Down),
         QStyle::SP_ArrowDown, nullptr},
        {toCalculatorAction_, core::ListCommand::ToCalculator,
         QKeySequence(Qt::CTRL | Qt::Key_Return), QStyle::SP_ArrowBack,
         &EstimateWindow::toCalculator},
        {orderByMassAction_, core::ListCommand::OrderByMass,
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M), QStyle::SP_FileDialogContentsView,
         &EstimateWindow::orderByMass},
        {newAction_, core::ListCommand::New, QKeySequence(Qt::CTRL | Qt::Key_N),
         QStyle::SP_FileIcon, &EstimateWindow::newDocument},
        {openAction_, core::ListCommand::Open, QKeySequence(Qt::CTRL | Qt::Key_O),
         QStyle::SP_DialogOpenButton, &EstimateWindow::chooseAndOpen},
        {saveAction_, core::ListCommand::Save, QKeySequence(Qt::CTRL | Qt::Key_S),
         QStyle::SP_DialogSaveButton, nullptr},
        {saveAsAction_, core::ListCommand::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
         QStyle::SP_DialogSaveButton, &EstimateWindow::chooseAndSaveAs},
        {importAction_, core::ListCommand::ImportCsv, QKeySequence(Qt::CTRL | Qt::Key_I),
         QStyle::SP_ArrowRight, &EstimateWindow::chooseAndImport},
        {exportAction_, core::ListCommand::ExportCsv, QKeySequence(Qt::CTRL | Qt::Key_E),
         QStyle::SP_DriveFDIcon, &EstimateWindow::chooseAndExport},
        {exportXlsxAction_, core::ListCommand::ExportXlsx, QKeySequence(), QStyle::SP_DriveFDIcon,
         &EstimateWindow::chooseAndExportXlsx},
        {copyAction_, core::ListCommand::Copy, QKeySequence(Qt::CTRL | Qt::Key_C),
         QStyle::SP_FileIcon, &EstimateWindow::copy},
        {printAction_, core::ListCommand::Print, QKeySequence(Qt::CTRL | Qt::Key_P),
         QStyle::SP_FileDialogContentsView, &EstimateWindow::printSheet},
        {exportPdfAction_, core::ListCommand::ExportPdf,
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), QStyle::SP_DialogSaveButton,
         &EstimateWindow::exportSheetPdf},
        {offerAction_, core::ListCommand::Offer, QKeySequence(), QStyle::SP_FileDialogInfoView,
         &EstimateWindow::editOffer},
        {printOfferAction_, core::ListCommand::PrintOffer, QKeySequence(),
         QStyle::SP_FileDialogContentsView, &EstimateWindow::printOffer},
        {exportOfferPdfAction_, core::ListCommand::ExportOfferPdf, QKeySequence(),
         QStyle::SP_DialogSaveButton, &EstimateWindow::exportOfferPdf},
    };
    for (const ActionRow& row : rows) {
        // The icon comes from the current style, the text from the command, and the object name
        // from the command's key.
        row.action = new QAction(style()->standardIcon(row.icon), ActionText(row.command), this);
        row.action->setObjectName(encoding::FromUtf8(core::CommandKey(row.command)));
        row.action->setShortcut(row.keys);
        if (row.slot)
            connect(row.action, &QAction::triggered, this, row.slot);
    }
    connect(upAction_, &QAction::triggered, this, up);
    connect(downAction_, &QAction::triggered, this, down);
    connect(saveAction_, &QAction::triggered, this, [this] { saveDocument(); });
    // A checkable choice with no slot connected here; only its checked state matters.
    tableOnlyAction_ = new QAction(QStringLiteral("Лист &только таблицей"), this);
    tableOnlyAction_->setObjectName("tableOnly");
    tableOnlyAction_->setToolTip(
        QStringLiteral("Печать и PDF без чертежей сечений: только реквизиты, таблица и итоги"));
    tableOnlyAction_->setCheckable(true);

    // Actions made by the stack follow its state: they are enabled only when there is something to
    // undo or redo, and their text is the given text followed by the command's name.
    undoAction_ = document_.undoStack().createUndoAction(this, ActionText(core::ListCommand::Undo));
    undoAction_->setObjectName("undo");
    undoAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redoAction_ = document_.undoStack().createRedoAction(this, ActionText(core::ListCommand::Redo));
    redoAction_->setObjectName("redo");
    // Both keys are given, because a desktop with no theme binds only Ctrl+Shift+Z to the standard
    // Redo.
    redoAction_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    closeAction_ = new QAction(ActionText(core::ListCommand::Close), this);
    closeAction_->setObjectName("close");
    closeAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    // Closing through QWidget::close runs closeEvent, so unsaved rows are asked about there too.
    connect(closeAction_, &QAction::triggered, this, &QWidget::close);
}

void EstimateWindow::createMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Файл"));
    file->addActions({newAction_, openAction_, saveAction_, saveAsAction_});
    file->addSeparator();
    file->addActions({importAction_, exportAction_, exportXlsxAction_});
    file->addSeparator();
    // sheetCutAction_ is made in createCutActions.
    file->addActions(
        {offerAction_, printAction_, exportPdfAction_, tableOnlyAction_, sheetCutAction_});
    file->addActions({printOfferAction_, exportOfferPdfAction_});
    file->addSeparator();
    file->addAction(closeAction_);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Правка"));
    edit->addActions({undoAction_, redoAction_});
    edit->addSeparator();
    edit->addActions({copyAction_, pasteAction_, clearAction_});
    edit->addSeparator();
    // One list of row actions serves the Edit menu, the toolbar and the table's context menu
    // alike.
    const QList<QAction*> rows = {addAction_, duplicateAction_, removeAction_,
                                  upAction_,  downAction_,      toCalculatorAction_};
    edit->addActions(rows);
    edit->addAction(orderByMassAction_);

    QToolBar* tools = addToolBar(QStringLiteral("Смета"));
    tools->setObjectName("tools");
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tools->addActions(rows);
    tools->addSeparator();
    tools->addActions({undoAction_, redoAction_});
    tools->addSeparator();
    tools->addAction(printAction_);

    // The cut action appears both in the Service menu and on the toolbar.
    QMenu* tool = menuBar()->addMenu(QStringLiteral("С&ервис"));
    tool->addAction(cutAction_);
    tools->addAction(cutAction_);

    QMenu* view = menuBar()->addMenu(QStringLiteral("&Вид"));
    // sectionDock_ must already exist: createSectionPreview runs before this.
    QAction* showSection = sectionDock_->toggleViewAction();
    showSection->setObjectName("showSection");
    QAction* showTools = tools->toggleViewAction();
    showTools->setText(QStringLiteral("Панель инструментов"));
    showTools->setObjectName("showTools");
    view->addActions({showSection, showTools});

    // The context menu holds the cell actions, then a separator, then the row actions.
    table_->addActions({copyAction_, pasteAction_, clearAction_});
    // The separator is parented to the table and goes away with it.
    auto* separator = new QAction(table_);
    separator->setSeparator(true);
    table_->addAction(separator);
    table_->addActions(rows);
    table_->addAction(orderByMassAction_);
}

// 1000×500 is the size until a geometry has been saved; restoring an empty value changes nothing.
// The header's saved state replaces the first widths set in the constructor.
void EstimateWindow::restoreLayout() {
    resize(1000, 500);
    QSettings settings = LayoutSettings();
    settings.beginGroup(SettingsGroup);
    restoreGeometry(settings.value(GeometryKey).toByteArray());
    restoreState(settings.value(StateKey).toByteArray());
    table_->horizontalHeader()->restoreState(settings.value(ColumnsKey).toByteArray());
}

// Widens the columns whose texts are cut off, never narrows one; the header
// measures the rows near the visible ones, not a whole long list.
void EstimateWindow::fitColumns() {
    const int widest = WidestColumn * fontMetrics().averageCharWidth();
    // sizeHintForColumn is protected in QTableView but public in QAbstractItemView, so it is
    // called through the base.
    const QAbstractItemView& view = *table_; // where the measure is public
    for (int column = 0; column < ListColumnCount; ++column) {
        // A hint of 400 px is capped at 280 px when the cap is 40 × 7; a column that is already
        // 300 px wide stays as it is.
        const int wanted = std::min(view.sizeHintForColumn(column), widest);
        if (wanted > table_->columnWidth(column))
            table_->setColumnWidth(column, wanted);
    }
}

// The layout is saved before the question, so it is kept even when the close is then refused.
void EstimateWindow::closeEvent(QCloseEvent* event) {
    QSettings settings = LayoutSettings();
    settings.beginGroup(SettingsGroup);
    settings.setValue(GeometryKey, saveGeometry());
    settings.setValue(StateKey, saveState());
    settings.setValue(ColumnsKey, table_->horizontalHeader()->saveState());
    // The program ends with its last window, and unsaved rows with it.
    const QWidgetList windows = QApplication::topLevelWidgets();
    // This is the last window when no other visible, parentless top-level window remains.
    const bool last = std::none_of(windows.begin(), windows.end(), [this](const QWidget* window) {
        return window != this && window->isVisible() && window->isWindow() &&
               !window->parentWidget();
    });
    if (last && !keepUnsaved()) {
        // An ignored event keeps the window open, with its rows.
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void EstimateWindow::showAndRaise() {
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

// From the selection's ranges rather than its rows: it changes with every
// click, and a million rows just imported are one range.
void EstimateWindow::updateActions() {
    // The first and last selected rows of the list, gathered over all ranges; both stay -1 when
    // nothing in the list is selected.
    int first = -1;
    int last = -1;
    for (const QItemSelectionRange& range : table_->selectionModel()->selection()) {
        // The totals row is not a row of the list: with totalsRow() at 10, a range over rows 8 to
        // 10 counts as 8 to 9, and a range over row 10 alone is skipped.
        const int bottom = std::min(range.bottom(), document_.model().totalsRow() - 1);
        if (range.top() > bottom)
            continue;
        first = first < 0 ? range.top() : std::min(first, range.top());
        last = std::max(last, bottom);
    }
    const bool any = first >= 0;
    duplicateAction_->setEnabled(any);
    removeAction_->setEnabled(any);
    clearAction_->setEnabled(any);
    copyAction_->setEnabled(any);
    // Moving up needs a row above the first selected one, and moving down needs a list row below
    // the last one, so the totals row is never crossed.
    upAction_->setEnabled(any && first > 0);
    downAction_->setEnabled(any && last + 1 < document_.model().totalsRow());
    // These two act on the current row alone, and only when it is a position.
    toCalculatorAction_->setEnabled(document_.model().isPosition(table_->currentIndex()));
    orderByMassAction_->setEnabled(toCalculatorAction_->isEnabled());
}

void EstimateWindow::updateTitle() {
    // The "[*]" placeholder shows the modified mark only while setWindowModified is true.
    const QString name = document_.file().isEmpty() ? QStringLiteral("Без имени")
                                                    : QFileInfo(document_.file()).fileName();
    setWindowTitle(name + QStringLiteral("[*] — Смета"));
    setWindowModified(document_.isModified());
}

QString EstimateWindow::lastFolder() const {
    // The folder is kept as the whole path "EstimateWindow/folder", outside any group.
    const QString folder =
        LayoutSettings().value(SettingsGroup + QChar('/') + FolderKey).toString();
    // A remembered folder that is no longer a directory falls back to the user's Documents folder.
    return !folder.isEmpty() && QFileInfo(folder).isDir()
               ? folder
               : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void EstimateWindow::rememberFolder(const QString& file) {
    // Only the file's folder is kept, as an absolute path.
    LayoutSettings().setValue(SettingsGroup + QChar('/') + FolderKey,
                              QFileInfo(file).absolutePath());
}

// A click on the header of the column sorted last reverses its order; the
// header has flipped its indicator already.
void EstimateWindow::sortByHeader(int section) {
    QHeaderView& header = *table_->horizontalHeader();
    // If column 3 was sorted ascending, clicking it again makes the header show descending, and
    // that order is used. A click on any other column, or when no indicator is shown, sorts
    // ascending.
    const Qt::SortOrder order =
        header.isSortIndicatorShown() && header.sortIndicatorSection() == section
            ? header.sortIndicatorOrder()
            : Qt::AscendingOrder;
    document_.model().sortRows(static_cast<ListColumn>(section), order);
    // Taken after the sort command is pushed, so it is the index that the indexChanged handler in
    // the constructor compares with.
    sortedAt_ = document_.undoStack().index();
    header.setSortIndicator(section, order);
    header.setSortIndicatorShown(true);
}

// The row number beside the warning icon, and the totals' label in the name's
// column, are never cut: those columns grow when they must.
void EstimateWindow::keepNumbersAndTotalsInView() {
    const int number = static_cast<int>(ListColumn::Number);
    // The Number column grows to its content's hint but is never narrowed here.
    table_->setColumnWidth(
        number, std::max(table_->columnWidth(number),
                         static_cast<const QAbstractItemView*>(table_)->sizeHintForColumn(number)));
    QFont bold = table_->font();
    bold.setBold(true);
    const int name = static_cast<int>(ListColumn::Name);
    // Padding around the text, from the style's focus-frame margin, added to the measured width.
    const int margins =
        4 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table_) + 1);
    // The width in bold of the text the model gives for the totals row's cell in the Name column.
    const int totals =
        QFontMetrics(bold).horizontalAdvance(
            document_.model().index(document_.model().totalsRow(), name).data().toString()) +
        margins;
    table_->setColumnWidth(name, std::max(table_->columnWidth(name), totals));
}

void EstimateWindow::finishSaving() {
    // Waiting and taking the results are left to the document.
    document_.finishSaving();
}

void EstimateWindow::tell(const QString& message) {
    statusBar()->showMessage(message, TellSeconds * 1000);
}

} // namespace ui::estimate
