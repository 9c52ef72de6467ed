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
#include <QPushButton>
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
    undoStack_.push(new ReplaceList(model_, std::move(reading.rows),
                                    QStringLiteral("открытие ") + FileName(path)));
    adoptDocument(path);
    tell(QStringLiteral("Открыт файл ") + FileName(path));
    return true;
}

bool EstimateWindow::saveDocumentAs(const QString& path) {
    if (const auto error = storage::SaveDocument(path, model_.list().rows())) {
        statusBar()->showMessage(encoding::FromUtf8(*error));
        return false;
    }
    adoptDocument(path);
    tell(QStringLiteral("Смета сохранена в ") + FileName(path));
    return true;
}

bool EstimateWindow::saveDocument() {
    if (documentFile_.isEmpty()) {
        const QString path = chooseFile(QStringLiteral("Сохранить смету"), DocumentFilter,
                                        proposedName(QStringLiteral(".json")), true);
        return !path.isEmpty() && saveDocumentAs(path);
    }
    return saveDocumentAs(documentFile_);
}

bool EstimateWindow::askToReplace() {
    if (!isWindowModified())
        return true;
    const QString name =
        documentFile_.isEmpty() ? QStringLiteral("Без имени") : FileName(documentFile_);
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
    undoStack_.push(new ReplaceList(model_, {}, QStringLiteral("новая смета")));
    adoptDocument({});
}

QString EstimateWindow::proposedName(const QString& suffix) const {
    return (documentFile_.isEmpty() ? QStringLiteral("Смета")
                                    : QFileInfo(documentFile_).completeBaseName()) +
           suffix;
}

QString EstimateWindow::chooseFile(const QString& title, const QString& filter,
                                   const QString& proposedName, bool saving) {
    QFileDialog dialog(this, title, lastFolder(), filter);
    dialog.setObjectName("fileDialog");
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!proposedName.isEmpty())
        dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString path = dialog.selectedFiles().constFirst();
    rememberFolder(path);
    return path;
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
    undoStack_.push(
        new InsertPositions(model_, at, std::move(import.rows), Insertion::Import, FileName(path)));
    selectRows(at, count);
    tell(QStringLiteral("Из ") + FileName(path) + QStringLiteral(" добавлено позиций: ") +
         encoding::FromUtf8(calc::TextFromCount(count)));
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
