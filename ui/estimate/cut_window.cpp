/*
 * Lets the user edit the stock and cutting settings, plans the list returned by list_ in the
 * planner_ background job, and shows the result. Every edit reads the settings through
 * ReadCutSettings and shows any fault under the form. startPlan does nothing while a plan runs and
 * stops at a fault; otherwise it hands a copy of the list and settings to the job. The job moves
 * progress_ through the stepped signal, and finishPlan stores the returned plan and passes it to
 * showPlan. showPlan fills the purchase line, the diagrams and the table from that plan and
 * planning_, and exportCsv writes the same stored plan.
 */
#include "ui/estimate/cut_window.h"

#include "encoding/utf8.h"
#include "estimate/cut/cut_view.h"
#include "storage/save_file.h"
#include "ui/estimate/cut_diagrams.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ui::estimate {
namespace {

using encoding::FromUtf8;
using encoding::ToUtf8;

// A cell that was never edited has no item and reads as empty, just like a blank one.
QString Text(const QTableWidget& table, int row, int column) {
    const QTableWidgetItem* item = table.item(row, column);
    return item ? item->text().trimmed() : QString();
}

} // namespace

CutWindow::CutWindow(std::function<core::PositionList()> list, QWidget* parent)
    : QDialog(parent), list_(std::move(list)) {
    setObjectName("cutWindow");
    setWindowTitle(FromUtf8(core::CutHeading));

    stock_ = new QTableWidget(0, 2, this);
    stock_->setObjectName("stock");
    stock_->setAccessibleName(QStringLiteral("Заготовки"));
    stock_->setHorizontalHeaderLabels(
        {QStringLiteral("Длина, мм"), QStringLiteral("На складе, шт")});
    stock_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    stock_->verticalHeader()->hide();
    // Tall enough for about five rows; longer stock lists scroll inside the table.
    stock_->setMaximumHeight(5 * stock_->verticalHeader()->defaultSectionSize());
    auto* addStock = new QPushButton(QStringLiteral("Добавить длину"), this);
    addStock->setObjectName("addStock");
    auto* removeStock = new QPushButton(QStringLiteral("Удалить длину"), this);
    removeStock->setObjectName("removeStock");
    // The new row gets the focus, and its length cell opens for typing at once.
    connect(addStock, &QPushButton::clicked, this, [this] {
        addStockRow({});
        stock_->setCurrentCell(stock_->rowCount() - 1, 0);
        stock_->editItem(stock_->currentItem());
    });
    // Removing a row changes no item, so itemChanged does not fire and the fault is refreshed here
    // instead.
    connect(removeStock, &QPushButton::clicked, this, [this] {
        if (stock_->currentRow() >= 0)
            stock_->removeRow(stock_->currentRow());
        showFault();
    });
    // Any cell edit checks the settings again.
    connect(stock_, &QTableWidget::itemChanged, this, &CutWindow::showFault);

    const auto field = [this](const char* name, const QString& accessible) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setAccessibleName(accessible);
        connect(edit, &QLineEdit::textChanged, this, &CutWindow::showFault);
        return edit;
    };
    kerf_ = field("kerf", QStringLiteral("Пропил, мм"));
    trim_ = field("trim", QStringLiteral("Торцовка, мм"));
    minOffcut_ = field("minOffcut", QStringLiteral("Деловой остаток от, мм"));
    fault_ = new QLabel(this);
    fault_->setObjectName("settingsFault");
    fault_->setWordWrap(true);
    fault_->setStyleSheet(QStringLiteral("color: #b00020"));

    auto* stockButtons = new QHBoxLayout;
    stockButtons->addWidget(addStock);
    stockButtons->addWidget(removeStock);
    stockButtons->addStretch();
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Пропил, мм:"), kerf_);
    form->addRow(QStringLiteral("&Торцовка, мм:"), trim_);
    form->addRow(QStringLiteral("&Деловой остаток от, мм:"), minOffcut_);
    auto* settingsBox = new QGroupBox(QStringLiteral("Заготовки и резка"), this);
    auto* settingsLayout = new QVBoxLayout(settingsBox);
    settingsLayout->addWidget(stock_);
    settingsLayout->addLayout(stockButtons);
    settingsLayout->addLayout(form);
    settingsLayout->addWidget(fault_);

    planButton_ = new QPushButton(QStringLiteral("&Рассчитать"), this);
    planButton_->setObjectName("plan");
    // Enter starts a plan from anywhere in the dialog.
    planButton_->setDefault(true);
    cancelButton_ = new QPushButton(QStringLiteral("Отмена"), this);
    cancelButton_->setObjectName("cancel");
    // Cancel is enabled only while startPlan's job runs.
    cancelButton_->setEnabled(false);
    progress_ = new QProgressBar(this);
    progress_->setObjectName("progress");
    // The bar's range matches the step count of the values that planner_'s stepped signal sends
    // it.
    progress_->setRange(0, toolkit::Progress::Steps);
    progress_->setAccessibleName(QStringLiteral("Ход расчёта"));
    progress_->hide();
    status_ = new QLabel(this);
    status_->setObjectName("status");
    connect(planButton_, &QPushButton::clicked, this, &CutWindow::startPlan);
    connect(cancelButton_, &QPushButton::clicked, this, &CutWindow::cancelPlan);
    status_->setWordWrap(true);
    auto* runButtons = new QHBoxLayout;
    runButtons->addWidget(planButton_);
    runButtons->addWidget(cancelButton_);
    runButtons->addStretch();
    auto* run = new QVBoxLayout;
    run->addLayout(runButtons);
    run->addWidget(progress_);
    run->addWidget(status_);

    diagrams_ = new CutDiagrams(this);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("diagramsScroll");
    scroll->setWidgetResizable(true);
    scroll->setWidget(diagrams_);
    records_ = new QStandardItemModel(this);
    table_ = new QTableView(this);
    table_->setObjectName("planTable");
    table_->setAccessibleName(QStringLiteral("Раскрой таблицей"));
    table_->setModel(records_);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->setWordWrap(false);
    purchase_ = new QLabel(this);
    purchase_->setObjectName("purchase");
    purchase_->setWordWrap(true);
    purchase_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont strong = purchase_->font();
    strong.setBold(true);
    strong.setPointSizeF(strong.pointSizeF() * 1.2);
    purchase_->setFont(strong);
    purchase_->hide();
    auto* split = new QSplitter(Qt::Vertical, this);
    split->setObjectName("planSplitter");
    split->addWidget(scroll);
    split->addWidget(table_);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    split->setChildrenCollapsible(false);
    // Three quarters of the height go to the drawings and one to the table; the stretch factors
    // keep that share when the dialog is resized.
    split->setSizes({3 * height(), height()});

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("&Закрыть"));
    exportButton_ =
        buttons->addButton(QStringLiteral("&Экспорт в CSV…"), QDialogButtonBox::ActionRole);
    exportButton_->setObjectName("exportCsv");
    // The export button stays off until a plan without a settings fault is shown.
    exportButton_->setEnabled(false);
    connect(exportButton_, &QPushButton::clicked, this, &CutWindow::chooseAndExport);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The settings on the left, the plan on the right with all the height.
    auto* left = new QVBoxLayout;
    left->addWidget(settingsBox);
    left->addLayout(run);
    left->addStretch();
    auto* plan = new QVBoxLayout;
    plan->addWidget(purchase_);
    plan->addWidget(split, 1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(plan, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(buttons);
    resize(960, 680);

    connect(&planner_, &toolkit::Background::stepped, progress_, &QProgressBar::setValue);
    // The table starts empty, so the row-count check in setSettings cannot skip this first fill,
    // and any fault in the initial settings shows at once.
    setSettings({});
}

CutWindow::~CutWindow() {
    // Asks a running plan to stop before the window's members are destroyed.
    planner_.cancel();
}

core::CutSettings CutWindow::settings() const {
    core::CutSettings settings;
    // Only the table's rows make up the stock, whatever the default settings hold.
    settings.stock.clear();
    for (int row = 0; row < stock_->rowCount(); ++row) {
        const QString length = Text(*stock_, row, 0);
        const QString onHand = Text(*stock_, row, 1);
        // Fully blank rows are left out. A half-filled row is kept so that ReadCutSettings can
        // report it.
        if (!length.isEmpty() || !onHand.isEmpty())
            settings.stock.push_back({ToUtf8(length), ToUtf8(onHand)});
    }
    settings.kerf = ToUtf8(kerf_->text().trimmed());
    settings.trim = ToUtf8(trim_->text().trimmed());
    settings.minOffcut = ToUtf8(minOffcut_->text().trimmed());
    return settings;
}

void CutWindow::setSettings(const core::CutSettings& settings) {
    // Equal settings are not written back over the fields, which would reset their cursors and
    // fire their signals again. An empty table is still filled in.
    if (settings == this->settings() && stock_->rowCount() > 0)
        return;
    // itemChanged is blocked while the rows are rebuilt, and the one showFault at the end covers
    // them. The line edits are not blocked, so each setText may also call showFault.
    const QSignalBlocker blocker(stock_);
    stock_->setRowCount(0);
    for (const core::CutStockText& stock : settings.stock)
        addStockRow(stock);
    kerf_->setText(FromUtf8(settings.kerf));
    trim_->setText(FromUtf8(settings.trim));
    minOffcut_->setText(FromUtf8(settings.minOffcut));
    showFault();
}

void CutWindow::addStockRow(const core::CutStockText& stock) {
    const int row = stock_->rowCount();
    stock_->insertRow(row);
    stock_->setItem(row, 0, new QTableWidgetItem(FromUtf8(stock.length)));
    stock_->setItem(row, 1, new QTableWidgetItem(FromUtf8(stock.onHand)));
}

void CutWindow::showFault() {
    fault_->setText(FromUtf8(core::ReadCutSettings(settings()).fault));
    fault_->setVisible(!fault_->text().isEmpty());
}

void CutWindow::startPlan() {
    if (planning())
        return;
    // The settings are stored and announced before they are checked, so settings with a fault
    // still reach settingsChosen.
    planning_ = settings();
    emit settingsChosen(planning_);
    showFault();
    if (!fault_->text().isEmpty()) {
        status_->setText(QStringLiteral("Раскрой не рассчитан: ") + fault_->text());
        return;
    }
    busy_ = true;
    planButton_->setEnabled(false);
    cancelButton_->setEnabled(true);
    progress_->setValue(0);
    progress_->show();
    status_->clear();
    planner_.run(
        [list = list_(), settings = planning_](toolkit::Progress& progress) {
            return core::PlanListCuts(
                list, settings, [&progress](double done) { return progress.reachShare(done); });
        },
        [this](core::CutPlan plan) { finishPlan(std::move(plan)); });
}

void CutWindow::cancelPlan() {
    if (!planning())
        return;
    // This only asks the job to stop. busy_ and the disabled plan button stay as they are until
    // finishPlan receives the partial plan.
    planner_.cancel();
    cancelButton_->setEnabled(false);
    status_->setText(QStringLiteral("Расчёт останавливается…"));
}

void CutWindow::finishPlan(core::CutPlan plan) {
    // From here on startPlan may run again.
    busy_ = false;
    plan_ = std::move(plan);
    planButton_->setEnabled(true);
    cancelButton_->setEnabled(false);
    progress_->hide();
    showPlan();
    emit planned();
}

void CutWindow::showPlan() {
    // The view is built from planning_, the settings this plan was made with, not from the fields,
    // which may have changed since.
    core::CutPlanView view = core::CutPlanViewOf(*plan_, planning_);
    purchase_->setText(FromUtf8(view.purchase));
    purchase_->setVisible(!view.purchase.empty());
    diagrams_->setPlan(std::move(view));
    records_->clear();
    const std::vector<core::csv::Record> records = core::CutPlanRecords(*plan_);
    // The first record names the columns and becomes the header. Every later record becomes a row
    // of the table.
    for (std::size_t i = 0; i < records.size(); ++i) {
        QStringList texts;
        for (const std::string& field : records[i])
            texts << FromUtf8(field);
        if (i == 0) {
            records_->setHorizontalHeaderLabels(texts);
            continue;
        }
        QList<QStandardItem*> row;
        for (const QString& text : texts)
            row << new QStandardItem(text);
        records_->appendRow(row);
    }
    table_->resizeColumnsToContents();
    // Only a plan whose settings read without a fault can be exported.
    exportButton_->setEnabled(plan_->settingsFault.empty());
    // A stopped plan says so; a finished one clears any earlier status.
    status_->setText(plan_->cancelled ? QStringLiteral("Расчёт остановлен") : QString());
}

bool CutWindow::exportCsv(const QString& path) {
    // There is nothing to write before the first plan is shown.
    if (!plan_)
        return false;
    // The error message from SaveFile replaces the status, and the export reports failure.
    if (const auto error = storage::SaveFile(path, core::CutPlanCsv(*plan_))) {
        status_->setText(FromUtf8(*error));
        return false;
    }
    status_->setText(QStringLiteral("Раскрой выгружен в ") + QFileInfo(path).fileName());
    return true;
}

void CutWindow::chooseAndExport() {
    // The suggested name is Раскрой.csv, and all files can be chosen too.
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Экспорт раскроя в CSV"), QStringLiteral("Раскрой.csv"),
        QStringLiteral("Таблицы CSV (*.csv);;Все файлы (*)"));
    // A cancelled dialog returns an empty path and writes nothing.
    if (!path.isEmpty())
        exportCsv(path);
}

} // namespace ui::estimate
