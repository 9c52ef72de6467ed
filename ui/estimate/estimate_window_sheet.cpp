// The list's calculation sheet: printed with a preview, or exported to PDF.

#include "ui/estimate/estimate_window.h"
#include "ui/sheet/sheet_dialogs.h"

#include <QFileInfo>

namespace ui::estimate {
void EstimateWindow::printSheet() {
    sheet::PrintSheet(this, model_.list());
}

void EstimateWindow::exportSheetPdf() {
    const sheet::SavedSheet saved = sheet::SaveSheetPdf(this, model_.list());
    if (saved.outcome == sheet::SavedSheet::Outcome::Saved)
        tell(QStringLiteral("Расчётный лист сохранён в ") + QFileInfo(saved.fileName).fileName());
    else if (saved.outcome == sheet::SavedSheet::Outcome::Failed)
        tell(saved.error);
}

} // namespace ui::estimate
