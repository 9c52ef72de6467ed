// The list's calculation sheet: printed with a preview, or exported to PDF.

#include "ui/estimate/estimate_window.h"
#include "ui/sheet/sheet_dialogs.h"

#include <QFileInfo>

namespace ui::estimate {
namespace {

std::vector<::estimate::Position> Positions(const PositionModel& model) {
    std::vector<::estimate::Position> positions;
    positions.reserve(model.list().size());
    for (const ::estimate::csv::Row& row : model.list().rows())
        positions.push_back(row.position);
    return positions;
}

} // namespace

void EstimateWindow::printSheet() {
    sheet::PrintSheet(this, Positions(model_));
}

void EstimateWindow::exportSheetPdf() {
    const sheet::SavedSheet saved = sheet::SaveSheetPdf(this, Positions(model_));
    if (saved.outcome == sheet::SavedSheet::Outcome::Saved)
        tell(QStringLiteral("Расчётный лист сохранён в ") + QFileInfo(saved.fileName).fileName());
    else if (saved.outcome == sheet::SavedSheet::Outcome::Failed)
        tell(saved.error);
}

} // namespace ui::estimate
