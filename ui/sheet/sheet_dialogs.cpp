#include "ui/sheet/sheet_dialogs.h"

#include "ui/sheet/render_sheet.h"
#include "ui/sheet/sheet_pdf.h"

#include <QDir>
#include <QFileDialog>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStandardPaths>

namespace ui::sheet {

bool PrintSheet(QWidget* parent, const ::estimate::PositionList& list) {
    const QDate date = QDate::currentDate();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromUtf8(SheetTitle));
    printer.setCreator(QString::fromUtf8(SheetAuthor));
    // A4 portrait unless the user picks another page in the printer's dialog.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);

    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName(QStringLiteral("sheetPrintPreview"));
    preview.setWindowTitle(QString::fromUtf8(SheetTitle) + " — предварительный просмотр");
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&](QPrinter* device) { RenderSheet(*device, list, date); });
    return preview.exec() == QDialog::Accepted;
}

SavedSheet SaveSheetPdf(QWidget* parent, const ::estimate::PositionList& list) {
    QFileDialog dialog(parent, QStringLiteral("Сохранить расчёт в PDF"),
                       QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                           .filePath(QString::fromUtf8(SheetTitle) + ".pdf"),
                       QStringLiteral("Документ PDF (*.pdf)"));
    dialog.setObjectName(QStringLiteral("sheetPdfFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};

    SavedSheet saved;
    saved.outcome = SavedSheet::Outcome::Saved;
    saved.fileName = dialog.selectedFiles().front();
    if (const auto error = SaveSheetPdfFile(saved.fileName, list, QDate::currentDate())) {
        saved.outcome = SavedSheet::Outcome::Failed;
        saved.error = *error;
    }
    return saved;
}

} // namespace ui::sheet
