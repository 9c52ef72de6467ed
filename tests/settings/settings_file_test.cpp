#include "settings/settings_file.h"
#include "settings_test_support.h"
#include "tests/support/fault_device.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

using settings::SettingsFile;
using settings::SettingsLocations;
using settings::SettingsValues;
using namespace settings_test;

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
// the test may spoil as it likes; permissions are given back before it goes.
class SettingsFolders : public testing::Test {
public:
    QString programFolder() const { return root_.filePath("program"); }
    QString configFolder() const { return root_.filePath("config/vemlo"); }
    QString programFile() const { return QDir(programFolder()).filePath("Vemlo.abc"); }
    QString configFile() const { return QDir(configFolder()).filePath("Vemlo.abc"); }
    SettingsLocations locations() const { return {programFolder(), configFolder()}; }

    void makeProgramFolder() { ASSERT_TRUE(QDir().mkpath(programFolder())); }

    void makeProgramFolderReadOnly() {
        makeProgramFolder();
        makeReadOnly(programFolder());
        QFile probe(QDir(programFolder()).filePath("probe"));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            GTEST_SKIP() << "this user writes into read-only folders";
        }
    }

    void makeProgramFileReadOnly() {
        makeProgramFolder();
        WriteFile(programFile(), {});
        makeReadOnly(programFile());
        if (QFile(programFile()).open(QIODevice::ReadWrite))
            GTEST_SKIP() << "this user writes into read-only files";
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
    void TearDown() override {
        for (const QString& path : madeReadOnly_)
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

private:
    void makeReadOnly(const QString& path) {
        madeReadOnly_.append(path);
        ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner));
    }

    QTemporaryDir root_;
    QStringList madeReadOnly_;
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
};

class SettingsPlaceTest : public SettingsFolders, public testing::WithParamInterface<PlaceCase> {};

TEST_P(SettingsPlaceTest, LoadAndSaveUseTheSameFile) {
    GetParam().prepare(*this);
    if (IsSkipped() || HasFatalFailure())
        return;
    const QByteArray programFileBefore = Contents(programFile());
    WarningCapture warnings;

    EXPECT_EQ(SettingsFile(locations()).load(), SettingsValues{});
    SettingsFile(locations()).save(TypicalRun());
    const SettingsValues reloaded = SettingsFile(locations()).load();

    const std::string warned = warnings.messages().join('\n').toStdString();
    switch (GetParam().place) {
    case Place::ProgramFolder:
        EXPECT_EQ(Contents(programFile()), TypicalRunFile());
        EXPECT_FALSE(QFileInfo::exists(configFolder()));
        EXPECT_EQ(reloaded, TypicalRun());
        EXPECT_EQ(warned, "");
        break;
    case Place::ConfigFolder:
        EXPECT_EQ(Contents(configFile()), TypicalRunFile());
        EXPECT_EQ(Contents(programFile()), programFileBefore);
        EXPECT_EQ(reloaded, TypicalRun());
        EXPECT_EQ(warned, "");
        break;
    case Place::Nowhere:
        EXPECT_FALSE(QFileInfo::exists(configFile()));
        EXPECT_EQ(reloaded, SettingsValues{});
        EXPECT_NE(warned.find("first start"), std::string::npos) << warned;
        EXPECT_NE(warned.find("not saved"), std::string::npos) << warned;
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, SettingsPlaceTest,
    testing::Values(
        PlaceCase{"WritableProgramFolder", [](SettingsFolders& f) { f.makeProgramFolder(); },
                  Place::ProgramFolder},
        PlaceCase{"ReadOnlyProgramFolder",
                  [](SettingsFolders& f) { f.makeProgramFolderReadOnly(); }, Place::ConfigFolder},
        PlaceCase{"ReadOnlyFileInTheProgramFolder",
                  [](SettingsFolders& f) { f.makeProgramFileReadOnly(); }, Place::ConfigFolder},
        PlaceCase{"ProgramFolderIsAFile",
                  [](SettingsFolders& f) { f.putFileAt(f.programFolder()); }, Place::ConfigFolder},
        PlaceCase{"DeviceInPlaceOfTheFile", [](SettingsFolders& f) { f.putDeviceAtProgramFile(); },
                  Place::ConfigFolder},
        PlaceCase{"NeitherFolderCanHoldTheFile",
                  [](SettingsFolders& f) {
                      f.putFileAt(f.programFolder());
                      f.putFileAt(QFileInfo(f.configFolder()).path());
                  },
                  Place::Nowhere}),
    [](const auto& info) { return info.param.name; });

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

    ASSERT_EQ(warnings.messages().size(), 1);
    EXPECT_TRUE(warnings.messages()[0].contains(programFile()));
    EXPECT_TRUE(warnings.messages()[0].contains("No space left on device"));
    EXPECT_EQ(SettingsFile(locations()).load(), TypicalRun());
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

    ASSERT_EQ(warnings.messages().size(), 1);
    EXPECT_TRUE(warnings.messages()[0].contains("removed"));
}

} // namespace
