#include "ui/sheet/sheet_dialogs.h"

#include "encoding/utf8.h"
#include "estimate/sheet_content.h"
#include "ui/sheet/render_sheet.h"
#include "ui/sheet/sheet_pdf.h"

#include <QDir>
#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStandardPaths>

namespace ui::sheet {

bool PrintSheet(QWidget* parent, const ::estimate::PositionList& list,
                const ::estimate::Offer& offer, ::estimate::SheetParts parts,
                const ::estimate::CutPlanView* cut) {
    const QDate date = QDate::currentDate();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(encoding::FromUtf8(::estimate::SheetTitle));
    printer.setCreator(encoding::FromUtf8(SheetAuthor));
    printer.setPageLayout(SheetPageLayout());

    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName(QStringLiteral("sheetPrintPreview"));
    preview.setWindowTitle(encoding::FromUtf8(::estimate::SheetTitle) +
                           " — предварительный просмотр");
    QObject::connect(
        &preview, &QPrintPreviewDialog::paintRequested, &preview,
        [&](QPrinter* device) { RenderSheet(*device, list, date, offer, parts, cut); });
    return preview.exec() == QDialog::Accepted;
}

SavedSheet SaveSheetPdf(QWidget* parent, const ::estimate::PositionList& list,
                        const QString& proposedPath, const ::estimate::Offer& offer,
                        ::estimate::SheetParts parts, const ::estimate::CutPlanView* cut) {
    QFileDialog dialog(
        parent, QStringLiteral("Сохранить расчёт в PDF"),
        !proposedPath.isEmpty()
            ? proposedPath
            : QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                  .filePath(encoding::FromUtf8(::estimate::SheetTitle) + ".pdf"),
        QStringLiteral("Документ PDF (*.pdf)"));
    dialog.setObjectName(QStringLiteral("sheetPdfFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};

    SavedSheet saved;
    saved.outcome = SavedSheet::Outcome::Saved;
    saved.fileName = dialog.selectedFiles().front();
    if (const auto error =
            SaveSheetPdfFile(saved.fileName, list, QDate::currentDate(), offer, parts, cut)) {
        saved.outcome = SavedSheet::Outcome::Failed;
        saved.error = *error;
    }
    return saved;
}

} // namespace ui::sheet
