/*
 * Keeps the estimate in a JSON file: it saves the file whole, reads it, and loads the kept copy at
 * start. LoadKeptDocument reads the file; when the file cannot be read as an estimate, it renames
 * the file aside and starts an empty list, so later saves do not write over the damaged file. If
 * the rename fails, saving is switched off instead. Every message is in Russian and names the
 * path.
 */
#include "estimate/document_file.h"

#include "calc/number_text.h"
#include "encoding/utf8.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace estimate {
namespace {

// A name beside the file that no file has yet.
QString SetAsideName(const QString& path, const QDateTime& now) {
    // The name carries the time to the second; if that name is taken, "-2", "-3" and so on are
    // added until a free one is found.
    const QString base = path + QStringLiteral(".damaged-") + now.toString("yyyyMMdd-HHmmss");
    QString name = base;
    for (int copy = 2; QFileInfo::exists(name); ++copy)
        name = base + QChar('-') + encoding::FromUtf8(calc::TextFromNumber(copy));
    return name;
}

std::string Utf8(const QString& text) {
    return encoding::ToUtf8(text);
}

} // namespace

QString KeptDocumentPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/smeta.json");
}

std::optional<std::string> SaveDocument(const QString& path, std::span<const csv::Row> rows) {
    // The folder is made first, because the application data folder may not exist yet; mkpath also
    // succeeds when it already exists.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return "Не удалось создать папку " + Utf8(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return "Не удалось записать " + Utf8(path) + ": " + Utf8(file.errorString());
    file.write(DocumentBytes(rows));
    if (!file.commit())
        return "Не удалось записать " + Utf8(path) + ": " + Utf8(file.errorString());
    return std::nullopt;
}

DocumentReading ReadDocumentFile(const QString& path) {
    QFile file(path);
    // A missing file gives a default reading with no rows.
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        return {{}, "Не удалось прочитать " + Utf8(path) + ": " + Utf8(file.errorString())};
    return ReadDocument(file.readAll());
}

KeptDocument LoadKeptDocument(const QString& path, const QDateTime& now) {
    DocumentReading reading = ReadDocumentFile(path);
    KeptDocument kept;
    if (reading.ok()) {
        kept.rows = std::move(reading.rows);
        return kept;
    }
    const QString aside = SetAsideName(path, now);
    // The damaged file is moved, not copied, so the kept path is free for the new estimate.
    if (!QFile::rename(path, aside)) {
        // With the damaged file still in place, saving is turned off so that nothing overwrites
        // it.
        kept.saveAllowed = false;
        kept.message =
            reading.error + ". Файл " + Utf8(path) +
            " не удалось отложить; смета начата заново и не будет сохраняться поверх него";
        return kept;
    }
    kept.setAsidePath = aside;
    kept.message = reading.error + ". Файл отложен как " + Utf8(aside) + "; смета начата заново";
    return kept;
}

} // namespace estimate
