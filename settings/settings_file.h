#pragma once

// The settings store of the running program: the file "Vemlo.abc" beside the
// program, or in the user's configuration folder when the program was
// installed or its folder cannot hold the file (a read-only medium).

#include "settings/settings_store.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QIODevice;

namespace settings {

inline constexpr const char* SettingsFileName = "Vemlo.abc";

struct SettingsLocations {
    QString programFolder;
    QString configFolder; // created when it is needed and missing

    // Needs the application object.
    static SettingsLocations ForThisProgram();
};

// The desktop entry that an installation of the program puts into its data
// folder, at its place relative to the program's folder in the install
// layout of this build. Where it stands, the program was installed: by the
// Debian package or by `cmake --install`, whatever the prefix.
QString InstalledDesktopEntry(const QString& programFolder);

// Opens the file at `path` for reading and writing at any position, creating
// it when missing and never truncating it; gives nothing when it cannot.
using SettingsFileOpener = std::function<std::unique_ptr<QIODevice>(const QString& path)>;

std::unique_ptr<QIODevice> OpenSettingsFile(const QString& path);

// The load chooses the file of the run, and the save writes where the load
// chose. An installed program never writes beside itself, whoever runs it;
// a copy run from a folder of its own keeps the file there while it can. A
// file there that can be read but not written is loaded once and the state
// then lives in the configuration folder, which the load says on standard
// error. Every failure is reported on standard error and none reaches the
// window: a load without a file gives the first-start values, a save without
// one stores nothing and counts as failed.
class SettingsFile final : public SettingsStore {
public:
    explicit SettingsFile(SettingsLocations locations,
                          SettingsFileOpener opener = OpenSettingsFile);

    SettingsValues load() override;
    void save(const SettingsValues& values) override;

    // Whether the last save stored nothing or only part of the state.
    bool saveFailed() const { return saveFailed_; }

private:
    // Empty paths where no folder can hold the file.
    struct Place {
        QString loadFrom;
        QString saveTo;
    };
    struct ChosenPlace {
        Place place;
        std::unique_ptr<QIODevice> file; // loadFrom, opened
    };
    ChosenPlace choosePlace() const;
    std::optional<ChosenPlace> inConfigFolder() const;

    SettingsLocations locations_;
    SettingsFileOpener opener_;
    std::optional<Place> place_; // chosen by the load, or by a save without one
    bool saveFailed_ = false;
};

} // namespace settings
