#include "settings/settings_file.h"
#include "settings_test_support.h"
#include "tests/support/fault_device.h"
#include "tests/support/read_only_place.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

using settings::SettingsFile;
using settings::SettingsLocations;
using settings::SettingsValues;
using namespace settings_test;

// Holds files to `bytes` for this process while it lives; a write or a
// reservation beyond fails as on a full disk, without the signal that would
// end the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, previous_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

// Empty for anything but a regular file: a device would never end.
QByteArray Contents(const QString& path) {
    if (!QFileInfo(path).isFile())
        return {};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A program folder and a configuration folder below a temporary folder that
// the test may spoil as it likes; what it made read-only is given back before
// the folder goes.
class SettingsFolders : public testing::Test {
public:
    QString programFolder() const { return root_.filePath("program"); }
    QString configFolder() const { return root_.filePath("config/vemlo"); }
    QString programFile() const { return QDir(programFolder()).filePath("Vemlo.abc"); }
    QString configFile() const { return QDir(configFolder()).filePath("Vemlo.abc"); }
    SettingsLocations locations() const { return {programFolder(), configFolder()}; }

    void makeProgramFolder() { ASSERT_TRUE(QDir().mkpath(programFolder())); }

    void makeReadOnly(const QString& path) {
        if (const QString why = readOnly_.make(path); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
    }

    void makeProgramFolderReadOnly() {
        makeProgramFolder();
        makeReadOnly(programFolder());
    }

    void makeProgramFileReadOnly(const QByteArray& bytes = {}) {
        makeProgramFolder();
        WriteFile(programFile(), bytes);
        makeReadOnly(programFile());
    }

    // The layout that an installation leaves: the desktop entry in the data
    // folder beside the program's folder.
    void installProgram() {
        makeProgramFolder();
        const QString entry = settings::InstalledDesktopEntry(programFolder());
        ASSERT_TRUE(entry.startsWith(root_.path())) << entry.toStdString();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(entry).path()));
        WriteFile(entry, "[Desktop Entry]\n");
    }

    // A file standing where a folder should be stops every user, however
    // privileged.
    void putFileAt(const QString& path) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        WriteFile(path, "not a folder");
    }

    void putDeviceAtProgramFile() {
        makeProgramFolder();
        ASSERT_TRUE(QFile::link("/dev/zero", programFile()));
    }

protected:
    void SetUp() override { ASSERT_TRUE(root_.isValid()); }

private:
    QTemporaryDir root_;
    ReadOnlyPlaces readOnly_; // given back before the folder is removed
};

using SettingsFileTest = SettingsFolders;

TEST_F(SettingsFileTest, FirstStartCreatesAnEmptyFileAndGivesTheFirstStartValues) {
    makeProgramFolder();
    SettingsFile store(locations());
    EXPECT_EQ(store.load(), SettingsValues{});
    EXPECT_TRUE(QFileInfo(programFile()).isFile());
    EXPECT_EQ(QFileInfo(programFile()).size(), 0);
    EXPECT_FALSE(QFileInfo::exists(configFolder()));
}

TEST_F(SettingsFileTest, SaveKeepsTheBytesBeyondItsRecords) {
    makeProgramFolder();
    const QByteArray before(400, 'U');
    WriteFile(programFile(), before);

    SettingsFile(locations()).save(TypicalRun());

    EXPECT_EQ(Contents(programFile()).toHex(' '), Patched(before, TypicalRunRecords).toHex(' '));
}

TEST_F(SettingsFileTest, WhatOneRunSavesTheNextLoads) {
    makeProgramFolder();
    SettingsValues values = TypicalRun();
    values.text(settings::InputText::Height) = "12345,6789";
    values.text(settings::InputText::Count) = QString::fromUtf8("АМг");

    SettingsFile(locations()).save(values);

    EXPECT_EQ(SettingsFile(locations()).load(), values);
}

// ---------------------------------------------------------------------------
// Where the file lives.

enum class Place { ProgramFolder, ConfigFolder, Nowhere };

struct PlaceCase {
    friend void PrintTo(const PlaceCase& row, std::ostream* out) { *out << row.name; }
    std::string name;
    std::function<void(SettingsFolders&)> prepare; // may skip the test
    Place place;
    std::vector<std::string> warnings; // a part of each warning, in order
};

class SettingsPlaceTest : public SettingsFolders, public testing::WithParamInterface<PlaceCase> {};

TEST_P(SettingsPlaceTest, LoadAndSaveUseTheSameFile) {
    GetParam().prepare(*this);
    if (IsSkipped() || HasFatalFailure())
        return;
    const QByteArray programFileBefore = Contents(programFile());
    WarningCapture warnings;

    SettingsFile firstRun(locations());
    EXPECT_EQ(firstRun.load(), SettingsValues{});
    firstRun.save(TypicalRun());
    SettingsFile nextRun(locations());
    const SettingsValues reloaded = nextRun.load();

    switch (GetParam().place) {
    case Place::ProgramFolder:
        EXPECT_EQ(Contents(programFile()), TypicalRunFile());
        EXPECT_FALSE(QFileInfo::exists(configFolder()));
        EXPECT_EQ(reloaded, TypicalRun());
        break;
    case Place::ConfigFolder:
        EXPECT_EQ(Contents(configFile()), TypicalRunFile());
        EXPECT_EQ(Contents(programFile()), programFileBefore);
        EXPECT_EQ(reloaded, TypicalRun());
        break;
    case Place::Nowhere:
        EXPECT_FALSE(QFileInfo::exists(configFile()));
        EXPECT_EQ(reloaded, SettingsValues{});
        break;
    }
    EXPECT_EQ(firstRun.saveFailed(), GetParam().place == Place::Nowhere);
    const QStringList& warned = warnings.messages();
    ASSERT_EQ(warned.size(), qsizetype(GetParam().warnings.size()))
        << warned.join('\n').toStdString();
    for (std::size_t i = 0; i < GetParam().warnings.size(); ++i)
        EXPECT_TRUE(warned[i].contains(QString::fromStdString(GetParam().warnings[i])))
            << warned[i].toStdString();
}

// The read-only file: once when the first run loads it, once when the next
// run passes over it.
const std::vector<std::string> KeptInTheConfigFolder = {"kept in", "kept in"};
const std::vector<std::string> NowhereToKeepIt = {"neither", "first start", "not saved", "neither",
                                                  "first start"};

INSTANTIATE_TEST_SUITE_P(
    Places, SettingsPlaceTest,
    testing::Values(PlaceCase{"WritableProgramFolder",
                              [](SettingsFolders& f) { f.makeProgramFolder(); },
                              Place::ProgramFolder,
                              {}},
                    PlaceCase{"InstalledProgram",
                              [](SettingsFolders& f) { f.installProgram(); },
                              Place::ConfigFolder,
                              {}},
                    PlaceCase{"ReadOnlyProgramFolder",
                              [](SettingsFolders& f) { f.makeProgramFolderReadOnly(); },
                              Place::ConfigFolder,
                              {}},
                    PlaceCase{"ReadOnlyFileInTheProgramFolder",
                              [](SettingsFolders& f) { f.makeProgramFileReadOnly(); },
                              Place::ConfigFolder, KeptInTheConfigFolder},
                    PlaceCase{"ProgramFolderIsAFile",
                              [](SettingsFolders& f) { f.putFileAt(f.programFolder()); },
                              Place::ConfigFolder,
                              {}},
                    PlaceCase{"DeviceInPlaceOfTheFile",
                              [](SettingsFolders& f) { f.putDeviceAtProgramFile(); },
                              Place::ConfigFolder,
                              {}},
                    PlaceCase{"NeitherFolderCanHoldTheFile",
                              [](SettingsFolders& f) {
                                  f.putFileAt(f.programFolder());
                                  f.putFileAt(QFileInfo(f.configFolder()).path());
                              },
                              Place::Nowhere, NowhereToKeepIt}),
    [](const auto& info) { return info.param.name; });

// What the read-only file holds is what the user left: it is loaded, and the
// state goes on from there in the configuration folder.
TEST_F(SettingsFileTest, ReadOnlyFileIsLoadedAndItsStateGoesOnInTheConfigFolder) {
    makeProgramFileReadOnly(TypicalRunFile());
    if (IsSkipped() || HasFatalFailure())
        return;
    WarningCapture warnings;

    SettingsFile firstRun(locations());
    EXPECT_EQ(firstRun.load(), TypicalRun());
    SettingsValues changed = TypicalRun();
    changed.alloyPosition = 9;
    firstRun.save(changed);

    EXPECT_FALSE(firstRun.saveFailed());
    EXPECT_EQ(Contents(programFile()), TypicalRunFile());
    EXPECT_EQ(SettingsFile(locations()).load(), changed);
    ASSERT_FALSE(warnings.messages().isEmpty());
    EXPECT_TRUE(warnings.messages()[0].contains(programFile()));
    EXPECT_TRUE(warnings.messages()[0].contains(configFile()));
}

// A file that stops taking writes during the run is reported at the save, and
// the state does not wander off to another folder that the next run would
// not read first.
TEST_F(SettingsFileTest, SaveGoesWhereTheLoadChose) {
    makeProgramFolder();
    WriteFile(programFile(), TypicalRunFile());
    SettingsFile store(locations());
    ASSERT_EQ(store.load(), TypicalRun());
    makeReadOnly(programFile());
    if (IsSkipped() || HasFatalFailure())
        return;
    WarningCapture warnings;

    SettingsValues changed = TypicalRun();
    changed.alloyPosition = 9;
    store.save(changed);

    EXPECT_TRUE(store.saveFailed());
    EXPECT_FALSE(QFileInfo::exists(configFolder()));
    ASSERT_EQ(warnings.messages().size(), 1);
    EXPECT_TRUE(warnings.messages()[0].contains(programFile()));
}

// ---------------------------------------------------------------------------
// Saves that fail.

// The real file, failing the way a disk fills up once `budget` bytes are
// taken.
std::unique_ptr<QIODevice> OpenFailing(const QString& path, qint64 budget) {
    auto file = std::make_unique<FaultDevice<QFile>>(path);
    file->failWritesAfter(budget);
    if (!file->open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return nullptr;
    return file;
}

TEST_F(SettingsFileTest, FullDiskIsReportedAndTheFileKeepsTheLastSave) {
    makeProgramFolder();
    WriteFile(programFile(), TypicalRunFile());
    SettingsFile store(locations(), [](const QString& path) { return OpenFailing(path, 0); });
    WarningCapture warnings;

    SettingsValues values = TypicalRun();
    values.alloyPosition = 9;
    values.text(settings::InputText::Wall) = "3";
    store.save(values);

    EXPECT_TRUE(store.saveFailed());
    ASSERT_EQ(warnings.messages().size(), 1);
    EXPECT_TRUE(warnings.messages()[0].contains(programFile()));
    EXPECT_TRUE(warnings.messages()[0].contains("No space left on device"));
    EXPECT_EQ(SettingsFile(locations()).load(), TypicalRun());
}

// A file size limit stands in for a disk that fills up while the save grows
// the file: the save fails before it writes, and the last save stays whole.
TEST_F(SettingsFileTest, SaveThatCannotGrowTheFileLeavesItAsItWas) {
    makeProgramFolder();
    WriteFile(programFile(), TypicalRunFile());
    SettingsValues values = TypicalRun();
    values.text(settings::InputText::MainDimension) = QString(5000, u'7');
    WarningCapture warnings;
    {
        const FileSizeLimit limit(TypicalRunFile().size() + 100);
        SettingsFile store(locations());
        EXPECT_EQ(store.load(), TypicalRun());
        store.save(values);
        EXPECT_TRUE(store.saveFailed());
    }
    ASSERT_EQ(warnings.messages().size(), 1);
    EXPECT_TRUE(warnings.messages()[0].contains(programFile()));
    EXPECT_EQ(Contents(programFile()), TypicalRunFile());
}

TEST_F(SettingsFileTest, FileRemovedDuringTheSaveIsReported) {
    makeProgramFolder();
    SettingsFile store(locations(), [](const QString& path) {
        auto file = settings::OpenSettingsFile(path);
        QFile::remove(path);
        return file;
    });
    WarningCapture warnings;

    store.save(TypicalRun());

    EXPECT_TRUE(store.saveFailed());
    ASSERT_EQ(warnings.messages().size(), 1);
    EXPECT_TRUE(warnings.messages()[0].contains("removed"));
}

} // namespace
