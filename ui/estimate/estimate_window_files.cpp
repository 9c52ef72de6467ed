#include "calc/count_text.h"
#include "encoding/utf8.h"
#include "estimate/list_csv.h"
#include "storage/kept_document.h"
#include "storage/list_reading.h"
#include "storage/save_file.h"
#include "ui/estimate/estimate_window.h"
#include "ui/estimate/list_loading.h"
#include "ui/estimate/position_commands.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStatusBar>

namespace ui::estimate {
namespace {

const QString DocumentFilter = QStringLiteral("Сметы (*.json);;Все файлы (*)");
const QString CsvFilter = QStringLiteral("Таблицы CSV (*.csv);;Все файлы (*)");

QString FileName(const QString& path) {
    return QFileInfo(path).fileName();
}

QString Failure(const QString& path, const QString& why) {
    return QStringLiteral("Файл ") + FileName(path) + QStringLiteral(" не прочитан: ") + why;
}

} // namespace

bool EstimateWindow::openDocument(const QString& path) {
    if (!QFile::exists(path)) {
        tell(Failure(path, QStringLiteral("его нет")));
        return false;
    }
    LoadedList loaded =
        LoadList(this, QStringLiteral("Открывается ") + FileName(path) + QStringLiteral("…"),
                 [&](storage::ReadingProgress& progress) {
                     return storage::ReadDocumentFile(path, ::estimate::MaxListRows, progress);
                 });
    if (!loadingSucceeded(path, loaded.reading))
        return false;
    undoStack_.push(new ReplaceList(model_, std::move(loaded.list), FileName(path)));
    tell(QStringLiteral("Открыт файл ") + FileName(path));
    return true;
}

bool EstimateWindow::saveDocumentAs(const QString& path) {
    if (const auto error = storage::SaveDocument(path, model_.list())) {
        statusBar()->showMessage(encoding::FromUtf8(*error));
        return false;
    }
    tell(QStringLiteral("Смета сохранена в ") + FileName(path));
    return true;
}

bool EstimateWindow::importCsv(const QString& path) {
    const std::size_t room = ::estimate::MaxListRows - model_.list().size();
    LoadedList loaded =
        LoadList(this, QStringLiteral("Импортируется ") + FileName(path) + QStringLiteral("…"),
                 [&](storage::ReadingProgress& progress) {
                     return storage::ReadCsvFile(path, room, progress);
                 });
    if (!loadingSucceeded(path, loaded.reading))
        return false;
    const std::size_t at = model_.list().size();
    const std::size_t count = loaded.list.size();
    undoStack_.push(new ImportPositions(model_, std::move(loaded.list), FileName(path)));
    selectRows(at, count);
    tell(QStringLiteral("Из ") + FileName(path) + QStringLiteral(" добавлено позиций: ") +
         encoding::FromUtf8(calc::TextFromCount(count)));
    return true;
}

// A reading that was cancelled or failed changes nothing; the status bar
// says which.
bool EstimateWindow::loadingSucceeded(const QString& path, const storage::ListReading& reading) {
    if (reading.cancelled)
        tell(QStringLiteral("Чтение файла ") + FileName(path) +
             QStringLiteral(" отменено; смета не изменилась"));
    else if (!reading.ok())
        statusBar()->showMessage(Failure(path, encoding::FromUtf8(reading.error)));
    return reading.ok();
}

bool EstimateWindow::exportCsv(const QString& path) {
    if (const auto error = storage::SaveFile(path, ::estimate::ExportCsv(model_.list()))) {
        statusBar()->showMessage(encoding::FromUtf8(*error));
        return false;
    }
    tell(QStringLiteral("Смета выгружена в ") + FileName(path));
    return true;
}

bool EstimateWindow::keepUnsaved() {
    finishSaving();
    while (!saveError_.isEmpty()) {
        QMessageBox question(QMessageBox::Warning, QStringLiteral("Смета не сохранена"),
                             QStringLiteral("Изменения сметы не сохранены: ") + saveError_ +
                                 QStringLiteral("\n\nСохранить смету в другой файл?"),
                             QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
        question.setObjectName("unsavedQuestion");
        switch (question.exec()) {
        case QMessageBox::Save: {
            const QString path =
                QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить смету"),
                                             QStringLiteral("Смета.json"), DocumentFilter);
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
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Открыть смету"), {}, DocumentFilter);
    if (!path.isEmpty())
        openDocument(path);
}

void EstimateWindow::chooseAndSaveAs() {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить смету"),
                                                      QStringLiteral("Смета.json"), DocumentFilter);
    if (!path.isEmpty())
        saveDocumentAs(path);
}

void EstimateWindow::chooseAndImport() {
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Импорт из CSV"), {}, CsvFilter);
    if (!path.isEmpty())
        importCsv(path);
}

void EstimateWindow::chooseAndExport() {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Экспорт в CSV"),
                                                      QStringLiteral("Смета.csv"), CsvFilter);
    if (!path.isEmpty())
        exportCsv(path);
}

} // namespace ui::estimate
