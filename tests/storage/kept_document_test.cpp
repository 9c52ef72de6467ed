// The list's files on disk: saved whole through one writer, the kept list
// read back, and an unreadable one set aside, never overwritten.

#include "storage/kept_document.h"
#include "storage/read_file.h"
#include "storage/save_file.h"
#include "tests/estimate/pipe_row.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::vector<estimate::ListRow> Rows() {
    estimate::ListRow unknown =
        estimate_test::PipeRow("?", calc::ShapeKind::Round, {"20", "", "2", "", "1000", "1"}, "2");
    unknown.position.alloy.reset();
    unknown.unknownAlloy = "Сталь 20";
    return {estimate_test::PipeRow("Стойка", calc::ShapeKind::Square,
                                   {"40", "", "2", "3", "6000", "10"}, "3", 32),
            unknown};
}

estimate::Offer AnOffer() {
    estimate::Offer offer;
    offer.customer = "ООО «Ромашка»";
    offer.vatRate = "0";
    offer.markup = "12,5";
    return offer;
}

estimate::HeldDocument Held(std::vector<estimate::ListRow> rows, estimate::Offer offer = {}) {
    estimate::HeldDocument document{.offer = std::move(offer)};
    document.rows.assign(std::move(rows));
    return document;
}

storage::KeptDocument Load(const QString& path,
                           const QDateTime& now = QDateTime::currentDateTime()) {
    return storage::LoadKeptDocument(
        path, [](std::uint64_t, std::uint64_t) { return true; }, now);
}

class DocumentFileTest : public testing::Test {
protected:
    QString path(const char* name) const { return folder.filePath(name); }

    static void Write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;
};

TEST_F(DocumentFileTest, SavesIntoANewFolderAndReadsBack) {
    const QString file = path("data/Vemlo/smeta.json");
    EXPECT_EQ(storage::SaveDocument(file, Held(Rows(), AnOffer())), std::nullopt);
    const storage::KeptDocument kept = Load(file);
    EXPECT_EQ(kept.document, (estimate::ListDocument{.rows = Rows(), .offer = AnOffer()}));
}

TEST_F(DocumentFileTest, MissingKeptDocumentIsAnEmptyList) {
    const storage::KeptDocument kept = Load(path("smeta.json"));
    EXPECT_TRUE(kept.document.rows.empty());
    EXPECT_EQ(kept.message, "");
    EXPECT_TRUE(kept.saveAllowed);
}

TEST_F(DocumentFileTest, UnreadableKeptDocumentIsSetAsideUnchanged) {
    const QByteArray damaged =
        QByteArray::fromStdString(estimate::DocumentBytes({.rows = Rows()})).left(100);
    const QDateTime now(QDate(2024, 1, 31), QTime(15, 45, 2));
    Write(path("smeta.json"), damaged);
    Write(path("smeta.json.damaged-20240131-154502"), "an earlier one");

    const storage::KeptDocument kept = Load(path("smeta.json"), now);
    EXPECT_TRUE(kept.document.rows.empty());
    EXPECT_TRUE(kept.saveAllowed);
    EXPECT_EQ(kept.setAsidePath, path("smeta.json.damaged-20240131-154502-2"));
    EXPECT_EQ(Read(kept.setAsidePath), damaged);
    EXPECT_EQ(Read(path("smeta.json.damaged-20240131-154502")), "an earlier one");
    EXPECT_FALSE(QFile::exists(path("smeta.json")));
    EXPECT_EQ(kept.message, "Файл не является сметой. Файл отложен как " +
                                kept.setAsidePath.toStdString() + "; смета начата заново");
}

// A reading of the kept list stopped half way leaves the file as it is: no
// list is saved over rows that were never read.
TEST_F(DocumentFileTest, CancelledReadingOfTheKeptListKeepsItsFile) {
    const QByteArray bytes = QByteArray::fromStdString(estimate::DocumentBytes({.rows = Rows()}));
    Write(path("smeta.json"), bytes);
    const storage::KeptDocument kept = storage::LoadKeptDocument(
        path("smeta.json"), [](std::uint64_t, std::uint64_t) { return false; });
    EXPECT_TRUE(kept.document.rows.empty());
    EXPECT_FALSE(kept.saveAllowed);
    EXPECT_EQ(kept.message, "Чтение сметы прервано. Файл " + path("smeta.json").toStdString() +
                                " оставлен как есть; смета начата заново и не будет "
                                "сохраняться поверх него");
    EXPECT_EQ(Read(path("smeta.json")), bytes);
}

// A list whose document is past the size the program reads is not saved:
// the old file stays, to be read at the next start, and the user is told.
TEST_F(DocumentFileTest, DocumentPastTheReadingLimitIsNotSaved) {
    std::vector<estimate::ListRow> rows;
    for (std::size_t row = 0; row < 5000; ++row)
        rows.push_back(Rows()[row % 2]);
    const estimate::HeldDocument document = Held(std::move(rows));
    const std::uint64_t size = estimate::DocumentBytes(document).size();
    ASSERT_GT(size, std::uint64_t{1} << 20);
    const QString file = path("smeta.json");
    Write(file, "the old list");

    EXPECT_EQ(storage::SaveDocument(file, document, size - 1),
              "Не удалось записать файл " + file.toStdString() +
                  ": смета больше предела в 1 МБ, такой файл программа не прочтёт; прежний "
                  "файл оставлен как есть");
    EXPECT_EQ(Read(file), "the old list");

    EXPECT_EQ(storage::SaveDocument(file, document, size), std::nullopt);
    EXPECT_EQ(Load(file).document.rows.size(), document.rows.size());
}

TEST_F(DocumentFileTest, SaveThatCannotBeMadeSaysWhy) {
    Write(path("blocker"), "a file where the folder would be");
    const std::optional<std::string> error =
        storage::SaveDocument(path("blocker/smeta.json"), Held(Rows()));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, "Не удалось записать файл " + path("blocker/smeta.json").toStdString() +
                          ": не удалось создать папку " + path("blocker").toStdString());
    EXPECT_EQ(Read(path("blocker")), "a file where the folder would be");
}

TEST_F(DocumentFileTest, WriterThatFailsLeavesTheOldFileWhole) {
    Write(path("list.csv"), "the old list");
    const std::optional<std::string> error =
        storage::SaveFile(path("list.csv"), [](QIODevice&) { return false; });
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->starts_with("Не удалось записать файл " + path("list.csv").toStdString()));
    EXPECT_EQ(Read(path("list.csv")), "the old list");
}

// Files the kept list cannot be read from that are not damaged documents of
// this program: they stay where they are, nothing is saved over them, and
// reading them never waits.
struct LeftInPlace {
    const char* name;
    std::function<void(const QString&)> make;
    std::string why;
};

class LeftInPlaceTest : public DocumentFileTest, public testing::WithParamInterface<LeftInPlace> {};

TEST_P(LeftInPlaceTest, IsRefusedWithItsReasonAndKept) {
    const QString file = path("smeta.json");
    GetParam().make(file);
    std::string why = GetParam().why; // % stands for the file's path
    if (const std::size_t at = why.find('%'); at != std::string::npos)
        why.replace(at, 1, file.toStdString());
    const storage::KeptDocument kept = Load(file);
    EXPECT_TRUE(kept.document.rows.empty());
    EXPECT_FALSE(kept.saveAllowed);
    EXPECT_EQ(kept.setAsidePath, "");
    EXPECT_EQ(kept.message, why + ". Файл " + file.toStdString() +
                                " оставлен как есть; смета начата заново и не будет "
                                "сохраняться поверх него");
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(QDir(folder.path()).entryList({"*.damaged-*"}), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    KeptList, LeftInPlaceTest,
    testing::Values(
        LeftInPlace{"NewerVersion",
                    [](const QString& file) {
                        QFile out(file);
                        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
                        out.write(R"({"format": "Vemlo Смета", "version": 7, "positions": []})");
                    },
                    "Смета записана более новой версией программы"},
        LeftInPlace{"Folder", [](const QString& file) { ASSERT_TRUE(QDir().mkpath(file)); },
                    "Не удалось прочитать %: это папка, а не файл"},
        LeftInPlace{"Fifo",
                    [](const QString& file) {
                        ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
                    },
                    "Не удалось прочитать %: это не обычный файл"},
        // A regular file whose reading fails with EIO, as a failing disk's.
        LeftInPlace{"ReadError",
                    [](const QString& file) { ASSERT_TRUE(QFile::link("/proc/self/mem", file)); },
                    "Не удалось прочитать %: ошибка ввода-вывода"},
        // Past the size a list is read at, as a list saved by hand may be:
        // too large, not damaged. Sparse, so it takes no room on the disk.
        LeftInPlace{"TooLarge",
                    [](const QString& file) {
                        QFile out(file);
                        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
                        ASSERT_TRUE(
                            out.resize(static_cast<qint64>(estimate::MaxDocumentBytes) + 1));
                    },
                    "Не удалось прочитать %: файл больше предела в 512 МБ"}),
    [](const testing::TestParamInfo<LeftInPlace>& info) { return std::string(info.param.name); });

TEST_F(DocumentFileTest, MissingAndUnopenableFilesAreToldApart) {
    QFile missing(path("нет.csv"));
    EXPECT_EQ(storage::OpenForReading(missing), "файла нет");
    QFile folderFile(folder.path());
    EXPECT_EQ(storage::OpenForReading(folderFile), "это папка, а не файл");
    Write(path("есть.csv"), "1");
    QFile present(path("есть.csv"));
    EXPECT_EQ(storage::OpenForReading(present), std::nullopt);
    EXPECT_TRUE(present.isOpen());
}

// Under `ulimit -f` a write past the limit would end the program with
// SIGXFSZ; it is a failed save with its reason instead, and the old file
// stays whole, for a text short enough to wait in a buffer as for a long one.
TEST_F(DocumentFileTest, WritePastTheSizeLimitIsAFailedSave) {
    storage::FailWritesPastTheSizeLimit();
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    Write(path("list.csv"), "the old list");
    for (const std::size_t size : {std::size_t{100}, std::size_t{100000}}) {
        rlimit small = before;
        small.rlim_cur = 50;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        const std::optional<std::string> error =
            storage::SaveFile(path("list.csv"), std::string(size, 'x'));
        ::setrlimit(RLIMIT_FSIZE, &before);
        EXPECT_EQ(error, "Не удалось записать файл " + path("list.csv").toStdString() +
                             ": файл больше, чем позволено программе")
            << size;
        EXPECT_EQ(Read(path("list.csv")), "the old list") << size;
    }
}

// A full disk, made as a small tmpfs in a mount namespace of this process's
// own: the save fails with the reason the user can act on.
TEST_F(DocumentFileTest, FullDiskIsSaidSo) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a small disk needs root";
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        GTEST_SKIP() << "no mount namespace of its own: " << std::strerror(errno);
    const QString disk = path("disk");
    ASSERT_TRUE(QDir().mkpath(disk));
    const QByteArray native = QFile::encodeName(disk);
    ASSERT_EQ(::mount("tmpfs", native.constData(), "tmpfs", 0, "size=64k"), 0);
    {
        QFile filler(disk + "/filler");
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        filler.write(QByteArray(1 << 20, 'x'));
    }
    const std::optional<std::string> error =
        storage::SaveDocument(disk + "/smeta.json", Held(Rows()));
    ::umount2(native.constData(), MNT_DETACH);
    EXPECT_EQ(error, "Не удалось записать файл " + (disk + "/smeta.json").toStdString() +
                         ": диск заполнен");
}

} // namespace
