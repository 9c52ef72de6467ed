// The data folder's lock as the writer of the kept list sees it: a folder
// that took no lock at the start is locked at the next save, and while
// another program holds it nothing is written over that program's rows.

#include "storage/background_save.h"
#include "storage/folder_owner.h"
#include "storage/save_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

std::optional<std::string> SaveOnce(storage::BackgroundSave& saver) {
    saver.save({});
    saver.finish();
    const std::vector<std::optional<std::string>> results = saver.takeResults();
    return results.empty() ? std::optional<std::string>("no result") : results.back();
}

TEST(FolderOwner, FolderThatTookNoLockIsLockedBeforeTheNextSave) {
    int argc = 1;
    char name[] = "folder_owner_test";
    char* argv[] = {name, nullptr};
    const QCoreApplication application(argc, argv);
    const QTemporaryDir folder;
    const QString lockPath = folder.filePath("vemlo.lock");
    const QString kept = folder.filePath("smeta.json");

    // No file can grow at the start, as on a full disk: the lock is not made.
    storage::FailWritesPastTheSizeLimit();
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit none = before;
    none.rlim_cur = 0;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
    storage::FolderOwner owner(folder.path());
    ASSERT_EQ(owner.claim(), storage::FolderClaim::Owned);
    ASSERT_FALSE(QFile::exists(lockPath));
    // While the lock cannot be made, the list is not saved, and the user is told.
    storage::BackgroundSave saver(kept);
    const std::optional<std::string> unlocked = SaveOnce(saver);
    ::setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_EQ(unlocked, "Не удалось записать файл " + kept.toStdString() +
                            ": не удалось создать файл " + lockPath.toStdString() +
                            " (диск заполнен или недоступен), без которого в папку могли бы "
                            "писать две программы сразу");
    EXPECT_FALSE(QFile::exists(kept));

    // Meanwhile another program took the folder: its rows are not written over.
    {
        QLockFile other(lockPath);
        ASSERT_TRUE(other.tryLock(0));
        const std::optional<std::string> refused = SaveOnce(saver);
        ASSERT_TRUE(refused.has_value());
        EXPECT_TRUE(refused->starts_with("Не удалось записать файл " + kept.toStdString() +
                                         ": папкой " + folder.path().toStdString() +
                                         " уже пользуется другая программа (процесс "))
            << *refused;
        EXPECT_FALSE(QFile::exists(kept));
    }

    // Once it is gone, the next save takes the lock and writes.
    EXPECT_EQ(SaveOnce(saver), std::nullopt);
    EXPECT_TRUE(QFile::exists(kept));
    QLockFile later(lockPath);
    EXPECT_FALSE(later.tryLock(0));
}

} // namespace
