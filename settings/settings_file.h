#pragma once

// The settings store of the running program: the file "Vemlo.abc" in the
// program's folder, or in the user's configuration folder when the program's
// folder cannot hold it (an installation shared by all users, a read-only
// medium).

#include "settings/settings_store.h"

#include <QString>
#include <functional>
#include <memory>

class QIODevice;

namespace settings {

inline constexpr const char* SettingsFileName = "Vemlo.abc";

struct SettingsLocations {
    QString programFolder;
    QString configFolder; // created when it is needed and missing

    // Needs the application object.
    static SettingsLocations ForThisProgram();
};

// Opens the file at `path` for reading and writing at any position, creating
// it when missing and never truncating it; gives nothing when it cannot.
using SettingsFileOpener = std::function<std::unique_ptr<QIODevice>(const QString& path)>;

std::unique_ptr<QIODevice> OpenSettingsFile(const QString& path);

// Both the load and the save open the first place that takes the file, so they
// agree on one file. Every failure is reported on standard error and none
// reaches the window: a load without a file gives the first-start values, a
// save without one stores nothing.
class SettingsFile final : public SettingsStore {
public:
    explicit SettingsFile(SettingsLocations locations,
                          SettingsFileOpener opener = OpenSettingsFile);

    SettingsValues load() override;
    void save(const SettingsValues& values) override;

    // The file that the last load or save opened; empty when it found none.
    const QString& path() const { return path_; }

private:
    std::unique_ptr<QIODevice> open();

    SettingsLocations locations_;
    SettingsFileOpener opener_;
    QString path_;
};

} // namespace settings
