#include "calc/count_text.h"
#include "encoding/utf8.h"
#include "estimate/list_csv.h"
#include "storage/kept_document.h"
#include "storage/read_file.h"
#include "storage/save_file.h"
#include "ui/estimate/estimate_window.h"
#include "ui/estimate/position_commands.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStatusBar>
#include <array>

namespace ui::estimate {
namespace {

const QString DocumentFilter = QStringLiteral("Сметы (*.json);;Все файлы (*)");
const QString CsvFilter = QStringLiteral("Таблицы CSV (*.csv);;Все файлы (*)");

constexpr qint64 ReadPiece = 1 << 16;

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
    ::estimate::DocumentReading reading = storage::ReadDocumentFile(path);
    if (!reading.ok()) {
        statusBar()->showMessage(Failure(path, encoding::FromUtf8(reading.error)));
        return false;
    }
    undoStack_.push(new ReplaceList(model_, std::move(reading.rows), FileName(path)));
    tell(QStringLiteral("Открыт файл ") + FileName(path));
    return true;
}

bool EstimateWindow::saveDocumentAs(const QString& path) {
    if (const auto error = storage::SaveDocument(path, model_.list().rows())) {
        statusBar()->showMessage(encoding::FromUtf8(*error));
        return false;
    }
    tell(QStringLiteral("Смета сохранена в ") + FileName(path));
    return true;
}

bool EstimateWindow::importCsv(const QString& path) {
    QFile file(path);
    if (const auto why = storage::OpenForReading(file)) {
        statusBar()->showMessage(Failure(path, encoding::FromUtf8(*why)));
        return false;
    }
    std::array<char, ReadPiece> piece{};
    ::estimate::CsvImport import = ::estimate::ImportCsv(::estimate::csv::Reader([&] {
        const qint64 read = file.read(piece.data(), ReadPiece);
        return std::string_view(piece.data(), static_cast<std::size_t>(std::max<qint64>(read, 0)));
    }));
    if (import.error) {
        statusBar()->showMessage(
            Failure(path, QStringLiteral("строка ") +
                              encoding::FromUtf8(calc::TextFromCount(import.error->line)) +
                              QStringLiteral(": ") + encoding::FromUtf8(import.error->message)));
        return false;
    }
    const std::size_t at = model_.list().size();
    const std::size_t count = import.rows.size();
    const QString summary = encoding::FromUtf8(::estimate::ImportSummary(import));
    undoStack_.push(
        new InsertPositions(model_, at, std::move(import.rows), Insertion::Import, FileName(path)));
    selectRows(at, count);
    tell(QStringLiteral("Из ") + FileName(path) + QStringLiteral(": ") + summary);
    return true;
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
