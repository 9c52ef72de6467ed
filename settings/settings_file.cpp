#include "settings/settings_file.h"

#include "settings/settings_codec.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace settings {
namespace {

// A save counts once its bytes are on the disk, so that a crash of the
// machine right after it does not take them back.
bool SyncToDisk(QIODevice& device, QString& error) {
    auto* file = qobject_cast<QFileDevice*>(&device);
    if (!file)
        return true;
    if (!file->flush()) {
        error = file->errorString();
        return false;
    }
    if (::fsync(file->handle()) != 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

} // namespace

SettingsLocations SettingsLocations::ForThisProgram() {
    return {QCoreApplication::applicationDirPath(),
            QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)};
}

std::unique_ptr<QIODevice> OpenSettingsFile(const QString& path) {
    // Unbuffered, so that a write that fails (a full disk) fails at once and
    // not unnoticed at the close.
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return nullptr;
    // A device or a pipe in the file's place cannot hold records at positions.
    if (file->isSequential())
        return nullptr;
    return file;
}

SettingsFile::SettingsFile(SettingsLocations locations, SettingsFileOpener opener)
    : locations_(std::move(locations)), opener_(std::move(opener)) {}

std::unique_ptr<QIODevice> SettingsFile::open() {
    path_ = QDir(locations_.programFolder).filePath(SettingsFileName);
    if (auto file = opener_(path_))
        return file;
    if (!locations_.configFolder.isEmpty() && QDir().mkpath(locations_.configFolder)) {
        path_ = QDir(locations_.configFolder).filePath(SettingsFileName);
        if (auto file = opener_(path_))
            return file;
    }
    qWarning().noquote() << QStringLiteral("Vemlo: the settings file %1 can be opened neither in "
                                           "the program's folder %2 nor in %3")
                                .arg(SettingsFileName,
                                     QDir::toNativeSeparators(locations_.programFolder),
                                     QDir::toNativeSeparators(locations_.configFolder));
    path_.clear();
    return nullptr;
}

SettingsValues SettingsFile::load() {
    const auto file = open();
    if (!file) {
        qWarning("Vemlo: starting with the settings of a first start");
        return {};
    }
    return ReadSettings(*file);
}

void SettingsFile::save(const SettingsValues& values) {
    const auto file = open();
    if (!file) {
        qWarning("Vemlo: the settings are not saved");
        return;
    }
    QString error;
    bool saved = WriteSettings(*file, values, error) && SyncToDisk(*file, error);
    // Writes into a file that was removed while open succeed and are lost.
    if (saved && !QFileInfo::exists(path_)) {
        saved = false;
        error = QStringLiteral("the file was removed while it was being written");
    }
    if (!saved) {
        qWarning().noquote() << QStringLiteral("Vemlo: saving the settings to %1 failed: %2")
                                    .arg(QDir::toNativeSeparators(path_), error);
    }
}

} // namespace settings
