/*
 * Connects the print and save commands to the renderers. The sheet and the offer each go either
 * through Preview, a modal print preview that renders into the printer it hands out, or through
 * SavePdf, a save dialog that passes the chosen name to the matching PDF file writer. The sheet is
 * titled with its fixed title, the offer with a title line carrying today's date. The lambdas
 * capture their arguments by reference, which holds because each dialog runs modally inside the
 * call that made it.
 */
#include "ui/sheet/sheet_dialogs.h"

#include "encoding/utf8.h"
#include "estimate/paper/offer_sheet.h"
#include "estimate/paper/sheet_content.h"
#include "ui/sheet/render_sheet.h"
#include "ui/sheet/sheet_pdf.h"

#include <QDir>
#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <functional>

namespace ui::sheet {
namespace {

QString DateTitle(const core::Offer& offer) {
    const QDate date = QDate::currentDate();
    return encoding::FromUtf8(core::OfferTitleLine(offer, {date.year(), date.month(), date.day()}));
}

// A document in a modal print preview that draws it with `render`.
bool Preview(QWidget* parent, const QString& title, const QString& name,
             const std::function<void(QPrinter&)>& render) {
    // HighResolution gives the preview the printer's resolution rather than the screen's.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    printer.setCreator(encoding::FromUtf8(SheetAuthor));
    printer.setPageLayout(SheetPageLayout());

    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName(name);
    preview.setWindowTitle(title + " — предварительный просмотр");
    // The preview can ask for its pages more than once, so render must draw the whole document on
    // every request.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&](QPrinter* device) { render(*device); });
    return preview.exec() == QDialog::Accepted;
}

// Asks for a PDF file's name and writes it with `save`, which says why it
// failed.
SavedSheet SavePdf(QWidget* parent, const QString& caption, const QString& proposedPath,
                   const QString& title, const QString& name,
                   const std::function<std::optional<QString>(const QString&)>& save) {
    // An empty proposedPath falls back to the title plus ".pdf" in the user's documents folder.
    QFileDialog dialog(parent, caption,
                       !proposedPath.isEmpty() ? proposedPath
                                               : QDir(QStandardPaths::writableLocation(
                                                          QStandardPaths::DocumentsLocation))
                                                     .filePath(title + ".pdf"),
                       QStringLiteral("Документ PDF (*.pdf)"));
    dialog.setObjectName(name);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // Cancelling, or accepting without a file, returns the default SavedSheet, whose outcome is
    // Cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};

    SavedSheet saved;
    saved.outcome = SavedSheet::Outcome::Saved;
    saved.fileName = dialog.selectedFiles().front();
    // save returns nothing on success. Any message turns the outcome into Failed, and fileName
    // still tells where the file was to go.
    if (const std::optional<QString> error = save(saved.fileName)) {
        saved.outcome = SavedSheet::Outcome::Failed;
        saved.error = *error;
    }
    return saved;
}

} // namespace

bool PrintSheet(QWidget* parent, const core::PositionList& list, const core::Offer& offer,
                core::SheetParts parts, const core::CutPlanView* cut) {
    // The date is read once, so every repaint of the preview shows the same date.
    const QDate date = QDate::currentDate();
    return Preview(parent, encoding::FromUtf8(core::SheetTitle),
                   QStringLiteral("sheetPrintPreview"),
                   [&](QPrinter& device) { RenderSheet(device, list, date, offer, parts, cut); });
}

SavedSheet SaveSheetPdf(QWidget* parent, const core::PositionList& list,
                        const QString& proposedPath, const core::Offer& offer,
                        core::SheetParts parts, const core::CutPlanView* cut) {
    return SavePdf(parent, QStringLiteral("Сохранить расчёт в PDF"), proposedPath,
                   encoding::FromUtf8(core::SheetTitle), QStringLiteral("sheetPdfFileDialog"),
                   [&](const QString& file) {
                       // Here the date is read when the file is written, after the dialog has
                       // closed.
                       return SaveSheetPdfFile(file, list, QDate::currentDate(), offer, parts, cut);
                   });
}

bool PrintOffer(QWidget* parent, const core::PositionList& list, const core::Offer& offer) {
    const QDate date = QDate::currentDate();
    return Preview(parent, DateTitle(offer), QStringLiteral("offerPrintPreview"),
                   [&](QPrinter& device) { RenderOffer(device, list, date, offer); });
}

SavedSheet SaveOfferPdf(QWidget* parent, const core::PositionList& list,
                        const QString& proposedPath, const core::Offer& offer) {
    // chopped(1) drops the last character of the menu text to make the dialog's caption.
    return SavePdf(parent, encoding::FromUtf8(core::OfferPdfMenuText).chopped(1), proposedPath,
                   encoding::FromUtf8(core::OfferTitle), QStringLiteral("offerPdfFileDialog"),
                   [&](const QString& file) {
                       return SaveOfferPdfFile(file, list, QDate::currentDate(), offer);
                   });
}

} // namespace ui::sheet
