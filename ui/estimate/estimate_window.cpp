#include "ui/estimate/estimate_window.h"

#include "encoding/utf8.h"
#include "storage/kept_document.h"
#include "ui/estimate/position_delegate.h"
#include "ui/toolkit/picture.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QToolBar>

namespace ui::estimate {
namespace {

const QString SettingsGroup = QStringLiteral("EstimateWindow");
const QString GeometryKey = QStringLiteral("geometry");
const QString StateKey = QStringLiteral("state");
const QString ColumnsKey = QStringLiteral("columns");

// The window's layout is kept apart from the calculator's own settings file.
QSettings LayoutSettings() {
    return QSettings(QStringLiteral("Vemlo"), QStringLiteral("Vemlo"));
}

constexpr int TellSeconds = 10;

// The widths of the columns until the user changes them, in characters; a
// column grows to its widest text up to WidestColumn.
constexpr std::array<int, ListColumnCount> ColumnWidths = {5,  24, 16, 16, 10, 8,
                                                           12, 11, 7,  11, 14, 14};
constexpr int WidestColumn = 40;

} // namespace

EstimateWindow::EstimateWindow(CalculatorLink& calculator, QString documentPath, QWidget* parent)
    : QMainWindow(parent), calculator_(calculator), documentPath_(std::move(documentPath)),
      model_(undoStack_) {
    setObjectName("EstimateWindow");
    setWindowTitle(QStringLiteral("Смета"));
    setWindowIcon(toolkit::PictureIcon(QStringLiteral(":/icon.svg")));

    table_ = new QTableView(this);
    table_->setObjectName("table");
    table_->setModel(&model_);
    auto* delegate = new PositionDelegate(table_);
    connect(delegate, &PositionDelegate::refused, this, &EstimateWindow::tell);
    table_->setItemDelegate(delegate);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    table_->setContextMenuPolicy(Qt::ActionsContextMenu);
    table_->verticalHeader()->hide();
    // Rows of one height, so that a long list scrolls without measuring them.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->setWordWrap(false);
    const int character = fontMetrics().averageCharWidth();
    for (int column = 0; column < ListColumnCount; ++column)
        table_->setColumnWidth(column,
                               std::max(ColumnWidths[static_cast<std::size_t>(column)] * character,
                                        table_->horizontalHeader()->sectionSizeHint(column)));
    setCentralWidget(table_);

    createActions();
    createMenus();
    createSectionPreview();
    restoreLayout();

    const storage::KeptDocument kept = storage::LoadKeptDocument(documentPath_);
    saveAllowed_ = kept.saveAllowed;
    model_.resetPositions(kept.rows);
    if (!kept.message.empty())
        statusBar()->showMessage(encoding::FromUtf8(kept.message));
    // One save for each action, undo and redo, however many rows it changed.
    connect(&undoStack_, &QUndoStack::indexChanged, this, [this] { save(); });
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { updateActions(); });
    connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { updateActions(); });
    connect(&model_, &PositionModel::listChanged, this, [this] {
        updateActions();
        fitColumns();
    });
    updateActions();
    fitColumns();
}

// The undo stack, cleared as it goes, would save a list already gone.
EstimateWindow::~EstimateWindow() {
    undoStack_.disconnect(this);
}

void EstimateWindow::createActions() {
    struct ActionRow {
        QAction*& action;
        const char* name;
        QString text;
        QKeySequence keys;
        QStyle::StandardPixmap icon;
        void (EstimateWindow::*slot)();
    };
    const auto up = [this] { moveSelected(-1); };
    const auto down = [this] { moveSelected(+1); };
    const ActionRow rows[] = {
        {addAction_, "addFromCalculator", "&Добавить из калькулятора",
         QKeySequence(Qt::CTRL | Qt::Key_D), QStyle::SP_FileDialogNewFolder,
         &EstimateWindow::addFromCalculator},
        {duplicateAction_, "duplicate", "Д&ублировать",
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D), QStyle::SP_FileDialogDetailedView,
         &EstimateWindow::duplicate},
        {removeAction_, "remove", "&Удалить", QKeySequence::Delete, QStyle::SP_TrashIcon,
         &EstimateWindow::removeSelected},
        {upAction_, "moveUp", "В&верх", QKeySequence(Qt::CTRL | Qt::Key_Up), QStyle::SP_ArrowUp,
         nullptr},
        {downAction_, "moveDown", "В&низ", QKeySequence(Qt::CTRL | Qt::Key_Down),
         QStyle::SP_ArrowDown, nullptr},
        {toCalculatorAction_, "toCalculator", "В &калькулятор",
         QKeySequence(Qt::CTRL | Qt::Key_Return), QStyle::SP_ArrowBack,
         &EstimateWindow::toCalculator},
        {openAction_, "open", "&Открыть…", QKeySequence::Open, QStyle::SP_DialogOpenButton,
         &EstimateWindow::chooseAndOpen},
        {saveAsAction_, "saveAs", "Сохранить &как…", QKeySequence::SaveAs,
         QStyle::SP_DialogSaveButton, &EstimateWindow::chooseAndSaveAs},
        {importAction_, "importCsv", "&Импорт CSV…", QKeySequence(Qt::CTRL | Qt::Key_I),
         QStyle::SP_ArrowRight, &EstimateWindow::chooseAndImport},
        {exportAction_, "exportCsv", "&Экспорт CSV…", QKeySequence(Qt::CTRL | Qt::Key_E),
         QStyle::SP_DriveFDIcon, &EstimateWindow::chooseAndExport},
        {copyAction_, "copy", "&Копировать", QKeySequence::Copy, QStyle::SP_FileIcon,
         &EstimateWindow::copy},
        {printAction_, "print", "&Печать…", QKeySequence::Print, QStyle::SP_FileDialogContentsView,
         &EstimateWindow::printSheet},
        {exportPdfAction_, "exportPdf", "Экспорт в &PDF…",
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), QStyle::SP_DialogSaveButton,
         &EstimateWindow::exportSheetPdf},
    };
    for (const ActionRow& row : rows) {
        row.action = new QAction(style()->standardIcon(row.icon), row.text, this);
        row.action->setObjectName(row.name);
        row.action->setShortcut(row.keys);
        if (row.slot)
            connect(row.action, &QAction::triggered, this, row.slot);
    }
    connect(upAction_, &QAction::triggered, this, up);
    connect(downAction_, &QAction::triggered, this, down);

    undoAction_ = undoStack_.createUndoAction(this, QStringLiteral("&Отменить"));
    undoAction_->setObjectName("undo");
    undoAction_->setShortcut(QKeySequence::Undo);
    redoAction_ = undoStack_.createRedoAction(this, QStringLiteral("&Повторить"));
    redoAction_->setObjectName("redo");
    redoAction_->setShortcut(QKeySequence::Redo);
    closeAction_ = new QAction(QStringLiteral("&Закрыть"), this);
    closeAction_->setObjectName("close");
    closeAction_->setShortcut(QKeySequence::Close);
    connect(closeAction_, &QAction::triggered, this, &QWidget::close);
}

void EstimateWindow::createMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Файл"));
    file->addActions({openAction_, saveAsAction_});
    file->addSeparator();
    file->addActions({importAction_, exportAction_});
    file->addSeparator();
    file->addActions({printAction_, exportPdfAction_});
    file->addSeparator();
    file->addAction(closeAction_);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Правка"));
    edit->addActions({undoAction_, redoAction_});
    edit->addSeparator();
    edit->addAction(copyAction_);
    edit->addSeparator();
    const QList<QAction*> rows = {addAction_, duplicateAction_, removeAction_,
                                  upAction_,  downAction_,      toCalculatorAction_};
    edit->addActions(rows);

    QToolBar* tools = addToolBar(QStringLiteral("Смета"));
    tools->setObjectName("tools");
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tools->addActions(rows);
    tools->addSeparator();
    tools->addActions({undoAction_, redoAction_});
    tools->addSeparator();
    tools->addAction(printAction_);

    table_->addActions({copyAction_});
    auto* separator = new QAction(table_);
    separator->setSeparator(true);
    table_->addAction(separator);
    table_->addActions(rows);
}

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
    const QAbstractItemView& view = *table_; // where the measure is public
    for (int column = 0; column < ListColumnCount; ++column) {
        const int wanted = std::min(view.sizeHintForColumn(column), widest);
        if (wanted > table_->columnWidth(column))
            table_->setColumnWidth(column, wanted);
    }
}

void EstimateWindow::closeEvent(QCloseEvent* event) {
    QSettings settings = LayoutSettings();
    settings.beginGroup(SettingsGroup);
    settings.setValue(GeometryKey, saveGeometry());
    settings.setValue(StateKey, saveState());
    settings.setValue(ColumnsKey, table_->horizontalHeader()->saveState());
    // The program ends with its last window, and unsaved rows with it.
    const QWidgetList windows = QApplication::topLevelWidgets();
    const bool last = std::none_of(windows.begin(), windows.end(), [this](const QWidget* window) {
        return window != this && window->isVisible() && window->isWindow() &&
               !window->parentWidget();
    });
    if (last && !keepUnsaved()) {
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

void EstimateWindow::updateActions() {
    const std::vector<std::size_t> selected = selectedRows();
    const bool any = !selected.empty();
    duplicateAction_->setEnabled(any);
    removeAction_->setEnabled(any);
    copyAction_->setEnabled(any);
    upAction_->setEnabled(any && selected.front() > 0);
    downAction_->setEnabled(any && selected.back() + 1 < model_.list().size());
    toCalculatorAction_->setEnabled(model_.isPosition(table_->currentIndex()));
}

void EstimateWindow::save() {
    if (!saveAllowed_) {
        saveError_ = QStringLiteral("смета не сохраняется поверх непрочитанного файла");
        return;
    }
    const auto error = storage::SaveDocument(documentPath_, model_.list().rows());
    if (!error) {
        saveError_.clear();
        return;
    }
    const bool wasSaved = saveError_.isEmpty();
    saveError_ = encoding::FromUtf8(*error);
    statusBar()->showMessage(saveError_);
    // Once for each run of failures, not at every change.
    if (wasSaved)
        emit saveFailed(saveError_);
}

void EstimateWindow::tell(const QString& message) {
    statusBar()->showMessage(message, TellSeconds * 1000);
}

} // namespace ui::estimate
