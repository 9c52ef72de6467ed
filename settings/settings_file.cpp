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

// A file that can be read although it cannot be written; only a regular file
// holds records at positions.
std::unique_ptr<QIODevice> OpenForReading(const QString& path) {
    if (!QFileInfo(path).isFile())
        return nullptr;
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return nullptr;
    return file;
}

QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

SettingsLocations SettingsLocations::ForThisProgram() {
    return {QCoreApplication::applicationDirPath(),
            QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)};
}

QString InstalledDesktopEntry(const QString& programFolder) {
    return QDir::cleanPath(
        QDir(programFolder).filePath(QStringLiteral(VEMLO_INSTALLED_DESKTOP_ENTRY)));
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

std::optional<SettingsFile::ChosenPlace> SettingsFile::inConfigFolder() const {
    if (locations_.configFolder.isEmpty() || !QDir().mkpath(locations_.configFolder))
        return std::nullopt;
    const QString path = QDir(locations_.configFolder).filePath(SettingsFileName);
    auto file = opener_(path);
    if (!file)
        return std::nullopt;
    return ChosenPlace{{path, path}, std::move(file)};
}

SettingsFile::ChosenPlace SettingsFile::choosePlace() const {
    if (!QFileInfo::exists(InstalledDesktopEntry(locations_.programFolder))) {
        const QString path = QDir(locations_.programFolder).filePath(SettingsFileName);
        if (auto file = opener_(path))
            return {{path, path}, std::move(file)};
        if (auto readOnly = OpenForReading(path); readOnly && !locations_.configFolder.isEmpty()) {
            // The state goes on in the configuration folder; once a save has
            // put it there, later runs start from it.
            const QString kept = QDir(locations_.configFolder).filePath(SettingsFileName);
            qWarning().noquote() << QStringLiteral("Vemlo: %1 can be read but not written; the "
                                                   "settings are kept in %2 from now on")
                                        .arg(Native(path), Native(kept));
            if (QFileInfo(kept).isFile()) {
                if (auto chosen = inConfigFolder())
                    return std::move(*chosen);
            }
            return {{path, kept}, std::move(readOnly)};
        }
    }
    if (auto chosen = inConfigFolder())
        return std::move(*chosen);
    qWarning().noquote() << QStringLiteral("Vemlo: the settings file %1 can be opened neither in "
                                           "the program's folder %2 nor in %3")
                                .arg(SettingsFileName, Native(locations_.programFolder),
                                     Native(locations_.configFolder));
    return {};
}

SettingsValues SettingsFile::load() {
    ChosenPlace chosen = choosePlace();
    place_ = chosen.place;
    if (!chosen.file) {
        qWarning("Vemlo: starting with the settings of a first start");
        return {};
    }
    return ReadSettings(*chosen.file);
}

void SettingsFile::save(const SettingsValues& values) {
    if (!place_)
        place_ = choosePlace().place;
    saveFailed_ = true;
    if (place_->saveTo.isEmpty()) {
        qWarning("Vemlo: the settings are not saved");
        return;
    }
    const QString& path = place_->saveTo;
    QString error = QStringLiteral("the file cannot be opened for writing");
    bool saved = false;
    if (QDir().mkpath(QFileInfo(path).path())) {
        if (const auto file = opener_(path)) {
            saved = WriteSettings(*file, values, error) && SyncToDisk(*file, error);
            // Writes into a file that was removed while open succeed and are lost.
            if (saved && !QFileInfo::exists(path)) {
                saved = false;
                error = QStringLiteral("the file was removed while it was being written");
            }
        }
    }
    if (!saved) {
        qWarning().noquote() << QStringLiteral("Vemlo: saving the settings to %1 failed: %2")
                                    .arg(Native(path), error);
    }
    saveFailed_ = !saved;
}

} // namespace settings
