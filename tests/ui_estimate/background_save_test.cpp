// The writer of the kept list: the last of the lists handed over is the
// file, whole, and each write says how it went.

#include "storage/folder_owner.h"
#include "storage/kept_document.h"
#include "storage/save_file.h"
#include "tests/estimate/pipe_row.h"
#include "ui/estimate/background_save.h"

#include <QCoreApplication>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

estimate::PositionList Listed(std::vector<estimate::ListRow> rows) {
    estimate::PositionList list;
    list.assign(std::move(rows));
    return list;
}

std::optional<std::string> SaveOnce(ui::estimate::BackgroundSave& saver) {
    saver.save({});
    saver.finish();
    const std::vector<std::optional<std::string>> results = saver.takeResults();
    return results.empty() ? std::optional<std::string>("no result") : results.back();
}

// The data folder's lock as the writer sees it: a folder that took no lock at
// the start is locked at the next save, and while another program holds it
// nothing is written over that program's rows.
TEST(BackgroundSave, FolderThatTookNoLockIsLockedBeforeTheNextSave) {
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
    ui::estimate::BackgroundSave saver(kept);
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

// Lists handed over faster than they are written: the last one is the file,
// whole, once the writer has finished, and each write said how it went.
TEST(BackgroundSave, WritesTheLastListWhole) {
    const QTemporaryDir folder;
    const QString file = folder.filePath("kept/smeta.json");
    estimate::ListRow unknown =
        estimate_test::PipeRow("?", calc::ShapeKind::Round, {"20", "", "2", "", "1000", "1"}, "2");
    unknown.position.alloy.reset();
    unknown.unknownAlloy = "Сталь 20";
    const estimate::ListRow pipes[] = {estimate_test::PipeRow("Стойка", calc::ShapeKind::Square,
                                                              {"40", "", "2", "3", "6000", "10"},
                                                              "3", 32),
                                       unknown};
    estimate::Offer offer;
    offer.customer = "ООО «Ромашка»";
    offer.vatRate = "0";
    offer.markup = "12,5";
    std::vector<estimate::ListRow> rows;
    {
        ui::estimate::BackgroundSave saver(file);
        for (std::size_t count = 1; count <= 50; ++count) {
            rows.push_back(pipes[count % 2]);
            saver.save({.rows = Listed(rows), .offer = count == 50 ? offer : estimate::Offer()});
        }
    }
    const storage::KeptDocument kept =
        storage::LoadKeptDocument(file, [](std::uint64_t, std::uint64_t) { return true; });
    EXPECT_EQ(kept.document.rows, rows);
    EXPECT_EQ(kept.document.offer, offer);

    QFile blocker(folder.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("a file where the folder would be");
    blocker.close();
    ui::estimate::BackgroundSave failing(folder.filePath("blocker/smeta.json"));
    failing.save({.rows = Listed(rows)});
    failing.finish();
    const std::vector<std::optional<std::string>> results = failing.takeResults();
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0].has_value());
    EXPECT_TRUE(results[0]->starts_with("Не удалось записать файл "));
}

} // namespace

int main(int argc, char** argv) {
    // The writer hands its results to the thread of an application.
    const QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
