/*
 * Opens, saves, imports and exports the estimate's files for the window. Reading goes through
 * LoadList, which reads in another thread under a progress dialog. loadingSucceeded then decides
 * whether anything reaches the list: an opened file replaces the whole document, while an import
 * is pushed as one undoable command at the list's end. Saving and CSV export write through the
 * document or SaveFile and show an error text on failure. The chooseAnd slots pick a path with
 * chooseFile, and askToReplace guards opening or starting a new document while there are unsaved
 * changes.
 */
#include "calc/count_text.h"
#include "encoding/utf8.h"
#include "estimate/formats/list_csv.h"
#include "estimate/list/list_edit.h"
#include "estimate/list/list_limits.h"
#include "storage/list_reading.h"
#include "storage/save_file.h"
#include "ui/estimate/estimate_window.h"
#include "ui/estimate/list_loading.h"
#include "ui/estimate/position_commands.h"
#include "ui/sheet/list_core.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>

namespace ui::estimate {
namespace {

// File dialog filters in Qt's form, with their entries separated by ";;".
const QString DocumentFilter = QStringLiteral("Сметы (*.json);;Все файлы (*)");
const QString CsvFilter = QStringLiteral("Таблицы CSV (*.csv);;Все файлы (*)");

QString FileName(const QString& path) {
    return QFileInfo(path).fileName();
}

// The failure text names only the file, not its folder, and adds the reason given.
QString Failure(const QString& path, const QString& why) {
    return encoding::FromUtf8(
        core::NotReadText(encoding::ToUtf8(FileName(path)), encoding::ToUtf8(why)));
}

} // namespace

bool EstimateWindow::openDocument(const QString& path) {
    // A missing file is reported before any thread or dialog is started for it.
    if (!QFile::exists(path)) {
        tell(Failure(path, QStringLiteral("его нет")));
        return false;
    }
    LoadedList loaded =
        LoadList(this, QStringLiteral("Открывается ") + FileName(path) + QStringLiteral("…"),
                 [&](const storage::ReadingProgress& progress) {
                     // An opened document replaces the list, so it may fill the whole MaxListRows
                     // limit.
                     return storage::ReadDocumentFile(path, core::MaxListRows, progress);
                 });
    if (!loadingSucceeded(path, loaded.reading))
        return false;
    // The loaded rows, offer and cut replace the document's in one change named after the opened
    // file; adopt then gets the path.
    document_.replace({.rows = std::move(loaded.list),
                       .offer = std::move(loaded.reading.document.offer),
                       .cut = std::move(loaded.reading.document.cut)},
                      encoding::FromUtf8(core::OpeningName(encoding::ToUtf8(FileName(path)))));
    document_.adopt(path);
    tell(encoding::FromUtf8(core::OpenedText(encoding::ToUtf8(FileName(path)))));
    return true;
}

bool EstimateWindow::saveDocumentAs(const QString& path) {
    // saveAs gives an error text on failure, which goes to the status bar and returns false; on
    // success it gives nothing.
    if (const auto error = document_.saveAs(path)) {
        statusBar()->showMessage(encoding::FromUtf8(*error));
        return false;
    }
    tell(QStringLiteral("Смета сохранена в ") + FileName(path));
    return true;
}

bool EstimateWindow::saveDocument() {
    // A document without a file asks for one and proposes its name with ".json". Cancelling the
    // dialog gives an empty path and false, as a failed save does.
    if (document_.file().isEmpty()) {
        const QString path = chooseFile(QStringLiteral("Сохранить смету"), DocumentFilter,
                                        proposedName(QStringLiteral(".json")), true);
        return !path.isEmpty() && saveDocumentAs(path);
    }
    return saveDocumentAs(document_.file());
}

// Returns whether the caller may drop the current document: at once when unmodified, after a save
// that succeeds, or on Discard. Cancel, closing the box or a failed save all give false.
bool EstimateWindow::askToReplace() {
    if (!document_.isModified())
        return true;
    const QString name =
        document_.file().isEmpty() ? QStringLiteral("Без имени") : FileName(document_.file());
    QMessageBox question(QMessageBox::Question, QStringLiteral("Смета изменена"),
                         QStringLiteral("Сохранить изменения в смете «") + name +
                             QStringLiteral("»?"),
                         QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    question.setObjectName("replaceQuestion");
    question.setInformativeText(QStringLiteral("Иначе изменения будут потеряны."));
    question.button(QMessageBox::Save)->setText(QStringLiteral("Сохранить"));
    question.button(QMessageBox::Discard)->setText(QStringLiteral("Не сохранять"));
    question.button(QMessageBox::Cancel)->setText(QStringLiteral("Отмена"));
    question.setDefaultButton(QMessageBox::Save);
    switch (question.exec()) {
    case QMessageBox::Save:
        return saveDocument();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

void EstimateWindow::newDocument() {
    if (!askToReplace())
        return;
    // The new document has no rows, and its offer comes from NewListOffer of the current one.
    // adopt gets an empty path, as the document has no file.
    document_.replace({.offer = core::NewListOffer(document_.model().offer())},
                      encoding::FromUtf8(core::NewListName));
    document_.adopt({});
}

QString EstimateWindow::proposedName(const QString& suffix) const {
    // completeBaseName keeps all but the last suffix. For example, "/a/plan.v2.json" with ".pdf"
    // gives "plan.v2.pdf"; a document without a file gets a fixed default name.
    return (document_.file().isEmpty() ? QStringLiteral("Смета")
                                       : QFileInfo(document_.file()).completeBaseName()) +
           suffix;
}

QString EstimateWindow::chooseFile(const QString& title, const QString& filter,
                                   const QString& proposedName, bool saving) {
    QFileDialog dialog(this, title, lastFolder(), filter);
    dialog.setObjectName("fileDialog");
    // Saving allows any name, and opening allows only an existing file.
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!proposedName.isEmpty())
        dialog.selectFile(proposedName);
    // An empty result means the dialog was cancelled or chose nothing. Only a chosen path is
    // passed to rememberFolder, whose folder lastFolder then offers.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString path = dialog.selectedFiles().constFirst();
    rememberFolder(path);
    return path;
}

bool EstimateWindow::importCsv(const QString& path) {
    // This is the room left under MaxListRows. The CSV reading takes at most that many rows, so
    // the list with them stays within the limit.
    const std::size_t room = core::MaxListRows - document_.model().list().size();
    LoadedList loaded =
        LoadList(this, QStringLiteral("Импортируется ") + FileName(path) + QStringLiteral("…"),
                 [&](const storage::ReadingProgress& progress) {
                     return storage::ReadCsvFile(path, room, progress);
                 });
    if (!loadingSucceeded(path, loaded.reading))
        return false;
    // The imported rows go at the list's end, so their first index is taken before the push and
    // the rows are selected after it.
    const std::size_t at = document_.model().list().size();
    const std::size_t count = loaded.list.size();
    const QString summary = encoding::FromUtf8(loaded.reading.summary);
    document_.undoStack().push(
        new ImportPositions(document_.model(), std::move(loaded.list), FileName(path)));
    selectRows(at, count);
    tell(encoding::FromUtf8(
        core::ImportedText(encoding::ToUtf8(FileName(path)), encoding::ToUtf8(summary))));
    return true;
}

// A reading that was cancelled or failed changes nothing; the status bar
// says which.
bool EstimateWindow::loadingSucceeded(const QString& path, const storage::ListReading& reading) {
    // A cancel goes through tell, while a failure is written straight to the status bar with the
    // file's name and the reading's error.
    if (reading.cancelled)
        tell(QStringLiteral("Чтение файла ") + FileName(path) +
             QStringLiteral(" отменено; смета не изменилась"));
    else if (!reading.ok())
        statusBar()->showMessage(Failure(path, encoding::FromUtf8(reading.error)));
    return reading.ok();
}

bool EstimateWindow::exportCsv(const QString& path) {
    // The CSV holds the list and, through the pointer, the offer's values.
    if (const auto error = storage::SaveFile(
            path, core::ExportCsv(document_.model().list(), &document_.model().offer()))) {
        statusBar()->showMessage(encoding::FromUtf8(*error));
        return false;
    }
    tell(QStringLiteral("Смета выгружена в ") + FileName(path));
    return true;
}

bool EstimateWindow::keepUnsaved() {
    // A save in progress is finished first, so saveError reflects its outcome.
    finishSaving();
    // The question repeats while saveError is non-empty. The result is true once the changes may
    // be left, whether saved elsewhere, discarded or never failed, and false on Cancel or a closed
    // box. A cancelled or failed save to another file asks again.
    while (!saveError().isEmpty()) {
        QMessageBox question(QMessageBox::Warning, QStringLiteral("Смета не сохранена"),
                             QStringLiteral("Изменения сметы не сохранены: ") + saveError() +
                                 QStringLiteral("\n\nСохранить смету в другой файл?"),
                             QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
        question.setObjectName("unsavedQuestion");
        switch (question.exec()) {
        case QMessageBox::Save: {
            const QString path = chooseFile(QStringLiteral("Сохранить смету"), DocumentFilter,
                                            proposedName(QStringLiteral(".json")), true);
            if (!path.isEmpty() && saveDocumentAs(path))
                return true;
            break;
        }
        case QMessageBox::Discard:
            return true;
        default:
            return false;
        }
    }
    return true;
}

void EstimateWindow::chooseAndOpen() {
    // askToReplace comes first, so unsaved changes are settled before a file is picked.
    // openDocument reports its own failures.
    if (!askToReplace())
        return;
    const QString path = chooseFile(QStringLiteral("Открыть смету"), DocumentFilter, {}, false);
    if (!path.isEmpty())
        openDocument(path);
}

void EstimateWindow::chooseAndSaveAs() {
    const QString path = chooseFile(QStringLiteral("Сохранить смету как"), DocumentFilter,
                                    proposedName(QStringLiteral(".json")), true);
    if (!path.isEmpty())
        saveDocumentAs(path);
}

void EstimateWindow::chooseAndImport() {
    // Import asks nothing about unsaved changes, as it adds rows to the list instead of replacing
    // the document.
    const QString path = chooseFile(QStringLiteral("Импорт из CSV"), CsvFilter, {}, false);
    if (!path.isEmpty())
        importCsv(path);
}

void EstimateWindow::chooseAndExport() {
    const QString path = chooseFile(QStringLiteral("Экспорт в CSV"), CsvFilter,
                                    proposedName(QStringLiteral(".csv")), true);
    if (!path.isEmpty())
        exportCsv(path);
}

} // namespace ui::estimate
