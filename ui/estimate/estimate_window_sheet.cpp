// The list's calculation sheet: printed with a preview, or exported to PDF;
// and the current row's section drawn beside the table as the sheet draws it.

#include "ui/estimate/estimate_window.h"
#include "ui/sheet/section_preview.h"
#include "ui/sheet/sheet_dialogs.h"

#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QTableView>

namespace ui::estimate {

void EstimateWindow::createSectionPreview() {
    auto* preview = new sheet::SectionPreview;
    sectionDock_ = new QDockWidget(QStringLiteral("Сечение"), this);
    sectionDock_->setObjectName("sectionDock");
    sectionDock_->setWidget(preview);
    addDockWidget(Qt::RightDockWidgetArea, sectionDock_);
    const auto show = [this, preview] {
        const QModelIndex current = table_->currentIndex();
        if (model_.isPosition(current))
            preview->showPosition(
                model_.list().row(static_cast<std::size_t>(current.row())).position);
        else
            preview->clear();
    };
    connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, preview, show);
    connect(&model_, &PositionModel::listChanged, preview, show);
}

void EstimateWindow::printSheet() {
    const std::optional<::estimate::CutPlanView> cut = sheetCut();
    sheet::PrintSheet(this, model_.list(), cut ? &*cut : nullptr);
}

void EstimateWindow::exportSheetPdf() {
    const std::optional<::estimate::CutPlanView> cut = sheetCut();
    const sheet::SavedSheet saved = sheet::SaveSheetPdf(
        this, model_.list(), QDir(lastFolder()).filePath(proposedName(QStringLiteral(".pdf"))),
        cut ? &*cut : nullptr);
    if (saved.outcome != sheet::SavedSheet::Outcome::Cancelled)
        rememberFolder(saved.fileName);
    if (saved.outcome == sheet::SavedSheet::Outcome::Saved)
        tell(QStringLiteral("Расчётный лист сохранён в ") + QFileInfo(saved.fileName).fileName());
    else if (saved.outcome == sheet::SavedSheet::Outcome::Failed)
        tell(saved.error);
}

} // namespace ui::estimate
