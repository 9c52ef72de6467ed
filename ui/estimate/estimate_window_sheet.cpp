// The list's calculation sheet and its offer for the customer: printed with
// a preview, or exported to PDF; and the current
// row's section drawn beside the table as the sheet draws it.

#include "encoding/utf8.h"
#include "estimate/formats/list_workbook.h"
#include "estimate/paper/offer_sheet.h"
#include "storage/save_file.h"
#include "ui/estimate/estimate_window.h"
#include "ui/estimate/offer_dialog.h"
#include "ui/estimate/position_commands.h"
#include "ui/sheet/list_core.h"
#include "ui/sheet/section_preview.h"
#include "ui/sheet/sheet_dialogs.h"
#include "xlsx/workbook_file.h"

#include <QDateTime>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace ui::estimate {

void EstimateWindow::createSectionPreview() {
    // The dock's preview follows the current row: it is redrawn when the current index moves and
    // when the list changes, and cleared when the current index is no position. The preview is the
    // context of both connections, so they end when it is destroyed.
    auto* preview = new sheet::SectionPreview;
    sectionDock_ = new QDockWidget(QStringLiteral("Сечение"), this);
    sectionDock_->setObjectName("sectionDock");
    sectionDock_->setWidget(preview);
    addDockWidget(Qt::RightDockWidgetArea, sectionDock_);
    const auto show = [this, preview] {
        const QModelIndex current = table_->currentIndex();
        if (document_.model().isPosition(current))
            preview->showPosition(
                document_.model().list().row(static_cast<std::size_t>(current.row())).position);
        else
            preview->clear();
    };
    connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, preview, show);
    connect(&document_.model(), &PositionModel::listChanged, preview, show);
}

// The amounts the customer pays, with the markup, under the table: a line
// each, right-aligned as the amounts of the table's last columns are.
void EstimateWindow::createOfferTotals() {
    // The table and the totals label are stacked in a new central widget, so table_ must exist
    // before this runs.
    offerTotals_ = new QLabel(this);
    offerTotals_->setObjectName("offerTotals");
    offerTotals_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    offerTotals_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    offerTotals_->setContentsMargins(0, 0, fontMetrics().averageCharWidth() * 2, 0);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table_);
    layout->addWidget(offerTotals_);
    setCentralWidget(central);
    // The label is refilled on each change of the list or the offer, and once at the end for the
    // current document. When OfferLinesText gives nothing, the label is hidden and takes no space.
    const auto show = [this] {
        const std::string text = core::OfferLinesText(
            core::OfferLines(document_.model().list(), document_.model().offer()), "\n");
        offerTotals_->setText(encoding::FromUtf8(text));
        offerTotals_->setVisible(!text.empty());
    };
    connect(&document_.model(), &PositionModel::listChanged, offerTotals_, show);
    connect(&document_.model(), &PositionModel::offerChanged, offerTotals_, show);
    show();
}

void EstimateWindow::editOffer() {
    OfferDialog dialog(document_.model().offer(), this);
    // Only an accepted dialog whose offer differs from the current one pushes SetOffer, so an
    // unchanged OK adds no undo step.
    if (dialog.exec() == QDialog::Accepted && !(dialog.offer() == document_.model().offer()))
        document_.undoStack().push(new SetOffer(document_.model(), dialog.offer()));
}

// This is the guard of the printing and export slots here: an empty list gets a status message and
// false.
bool EstimateWindow::sheetHasPositions() {
    if (document_.model().list().size() > 0)
        return true;
    tell(QStringLiteral("В смете нет позиций: расчётный лист составлять не из чего"));
    return false;
}

core::SheetParts EstimateWindow::sheetParts() const {
    // The sheet has only the table when tableOnlyAction_ is checked, and otherwise the table and
    // the drawings.
    return tableOnlyAction_->isChecked() ? core::SheetParts::TableOnly
                                         : core::SheetParts::TableAndDrawings;
}

void EstimateWindow::printSheet() {
    if (!sheetHasPositions())
        return;
    // The cut plan is optional, and the sheet gets a pointer to it, or null when there is none.
    // The optional outlives the call, which the pointer needs.
    const std::optional<core::CutPlanView> cut = sheetCut();
    sheet::PrintSheet(this, document_.model().list(), document_.model().offer(), sheetParts(),
                      cut ? &*cut : nullptr);
}

void EstimateWindow::exportSheetPdf() {
    if (!sheetHasPositions())
        return;
    const std::optional<core::CutPlanView> cut = sheetCut();
    const sheet::SavedSheet saved =
        sheet::SaveSheetPdf(this, document_.model().list(),
                            QDir(lastFolder()).filePath(proposedName(QStringLiteral(".pdf"))),
                            document_.model().offer(), sheetParts(), cut ? &*cut : nullptr);
    // Unless cancelled, the returned file name goes to rememberFolder, even when writing failed.
    if (saved.outcome != sheet::SavedSheet::Outcome::Cancelled)
        rememberFolder(saved.fileName);
    if (saved.outcome == sheet::SavedSheet::Outcome::Saved)
        tell(QStringLiteral("Расчётный лист сохранён в ") + QFileInfo(saved.fileName).fileName());
    else if (saved.outcome == sheet::SavedSheet::Outcome::Failed)
        tell(saved.error);
}

void EstimateWindow::printOffer() {
    // Printing the offer shows no result message, unlike the PDF exports.
    if (sheetHasPositions())
        sheet::PrintOffer(this, document_.model().list(), document_.model().offer());
}

void EstimateWindow::exportOfferPdf() {
    if (!sheetHasPositions())
        return;
    const sheet::SavedSheet saved =
        sheet::SaveOfferPdf(this, document_.model().list(),
                            QDir(lastFolder()).filePath(proposedName(QStringLiteral(".pdf"))),
                            document_.model().offer());
    if (saved.outcome != sheet::SavedSheet::Outcome::Cancelled)
        rememberFolder(saved.fileName);
    if (saved.outcome == sheet::SavedSheet::Outcome::Saved)
        tell(encoding::FromUtf8(
            core::OfferSavedText(encoding::ToUtf8(QFileInfo(saved.fileName).fileName()))));
    else if (saved.outcome == sheet::SavedSheet::Outcome::Failed)
        tell(saved.error);
}

bool EstimateWindow::exportXlsx(const QString& path) {
    // The cut sheet goes into the workbook only when sheetCutPlan gives a plan, which is paired
    // with the document's cut settings.
    const std::optional<core::CutPlan> plan = sheetCutPlan();
    std::optional<core::ListWorkbookCut> cut;
    if (plan)
        cut.emplace(core::ListWorkbookCut{*plan, document_.cutSettings()});
    const QDateTime now = QDateTime::currentDateTime();
    // The workbook is built in memory from the list, the offer, today's date and the current time
    // in seconds since the epoch, and is written only if building succeeds.
    const xlsx::WorkbookFile file = xlsx::WorkbookFileOf(
        core::ListWorkbook(document_.model().list(), document_.model().offer(),
                           {now.date().year(), now.date().month(), now.date().day()},
                           now.toSecsSinceEpoch(), cut ? &*cut : nullptr));
    // Each of the two failures, building and then writing, is reported through tell and returns
    // false, and no file is written for the first.
    if (!file.ok()) {
        tell(QStringLiteral("Книга ") + QFileInfo(path).fileName() +
             QStringLiteral(" не записана: ") + encoding::FromUtf8(file.error));
        return false;
    }
    if (const std::optional<std::string> error = storage::SaveFile(path, file.bytes)) {
        tell(encoding::FromUtf8(*error));
        return false;
    }
    tell(QStringLiteral("Смета выгружена в ") + QFileInfo(path).fileName());
    return true;
}

void EstimateWindow::chooseAndExportXlsx() {
    // An empty list is refused before any path is asked for, which the CSV export does not do.
    if (!sheetHasPositions())
        return;
    const QString path = chooseFile(QStringLiteral("Экспорт в Excel"),
                                    QStringLiteral("Книги Excel (*.xlsx);;Все файлы (*)"),
                                    proposedName(QStringLiteral(".xlsx")), true);
    if (!path.isEmpty())
        exportXlsx(path);
}

} // namespace ui::estimate
