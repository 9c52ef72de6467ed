// Lists read from a device that fails part way: a failed read is an error
// with the system's reason, never the end of the list, whatever the reader
// made of the bytes before it.

#include "estimate/formats/document.h"
#include "estimate/formats/list_csv.h"
#include "storage/list_reading.h"
#include "tests/estimate/pipe_row.h"

#include <QIODevice>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Gives `bytes` up to `failAt`, then fails as a disk does, with EIO.
class FailingDevice : public QIODevice {
public:
    // Opens itself read-only at once, so a reader can be handed the device as it is.
    FailingDevice(QByteArray bytes, qint64 failAt) : bytes_(std::move(bytes)), failAt_(failAt) {
        open(QIODevice::ReadOnly);
    }

protected:
    // Returns bytes until the offset reaches failAt_, then fails with -1 and errno EIO for as long
    // as bytes remain. When failAt_ equals the size, the offset reaches the end and count is 0: a
    // plain end of data, not a failure.
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 at = pos_;
        if (at >= failAt_ && at < bytes_.size()) {
            errno = EIO;
            return -1;
        }
        // A read never crosses the fault: with 10 bytes, failAt_ 4 and maxSize 8, the first call
        // gives 4 bytes and the next one fails.
        const qint64 count = std::min({maxSize, bytes_.size() - at, failAt_ - at});
        std::memcpy(data, bytes_.constData() + at, static_cast<std::size_t>(count));
        pos_ += count;
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes_;
    qint64 failAt_;
    // The offset of the next byte to give, kept by the device itself and advanced only by bytes
    // actually returned.
    qint64 pos_ = 0;
};

// Built on the first call and shared by every case. 5000 rows make the file long enough that each
// fault, including one past byte 1000, falls inside the list.
const estimate::PositionList& LongList() {
    static const estimate::PositionList list = [] {
        std::vector<estimate::ListRow> rows;
        for (std::size_t row = 0; row < 5000; ++row)
            rows.push_back(estimate_test::PipeRow("Стойка", calc::ShapeKind::Square,
                                                  {"40", "", "2", "3", "6000", "10"}, "3",
                                                  row % 80));
        estimate::PositionList made;
        made.assign(std::move(rows));
        return made;
    }();
    return list;
}

// A progress callback that always lets the reading go on, so only the device's fault can stop it.
bool GoOn(std::uint64_t, std::uint64_t) {
    return true;
}

struct Format {
    const char* name;
    std::function<std::string(const estimate::PositionList&)> bytes;
    std::function<storage::ListReading(QIODevice&)> read;
};

// Where the device fails in the file's bytes.
struct Fault {
    const char* name;
    std::function<qint64(const QByteArray&)> at;
};

// Each format pairs its writer with its reader, and both readers are capped at
// estimate::MaxListRows rows.
const Format Formats[] = {
    {"Csv", [](const estimate::PositionList& list) { return estimate::ExportCsv(list); },
     [](QIODevice& device) { return storage::ReadCsv(device, estimate::MaxListRows, GoOn); }},
    {"Document",
     [](const estimate::PositionList& list) { return estimate::DocumentBytes({.rows = list}); },
     [](QIODevice& device) { return storage::ReadDocument(device, estimate::MaxListRows, GoOn); }},
};

// Each returns the offset of the first byte that fails. With 0, the very first read fails; with
// size minus 1, all but the last byte is given.
const Fault Faults[] = {
    {"AtTheStart", [](const QByteArray&) { return qint64{0}; }},
    // Whole rows before it: what was read is a list in itself.
    {"AtALineEndHalfWay",
     [](const QByteArray& bytes) { return bytes.indexOf('\n', bytes.size() / 2) + 1; }},
    {"InsideARow", [](const QByteArray& bytes) { return bytes.indexOf('\n', 1000) + 5; }},
    {"BeforeTheLastByte", [](const QByteArray& bytes) { return bytes.size() - 1; }},
};

class FailedReadTest : public testing::TestWithParam<std::tuple<Format, Fault>> {};

// The same bytes are first read from a device that never fails. This proves the format reads back
// every row, so the failure seen next comes from the fault alone.
TEST_P(FailedReadTest, IsAnErrorWithItsReasonAndNoRows) {
    const auto& [format, fault] = GetParam();
    const QByteArray bytes = QByteArray::fromStdString(format.bytes(LongList()));

    FailingDevice whole(bytes, bytes.size());
    const storage::ListReading read = format.read(whole);
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(read.document.rows.size(), LongList().size());

    FailingDevice failing(bytes, fault.at(bytes));
    const storage::ListReading reading = format.read(failing);
    EXPECT_FALSE(reading.ok());
    EXPECT_EQ(reading.error, "ошибка ввода-вывода");
    EXPECT_TRUE(reading.unread);
    EXPECT_FALSE(reading.newer);
    EXPECT_TRUE(reading.document.rows.empty());
    EXPECT_EQ(reading.summary, "");
}

// Two formats times four faults make eight cases, each named from both parts, such as
// CsvAtTheStart.
INSTANTIATE_TEST_SUITE_P(Lists, FailedReadTest,
                         testing::Combine(testing::ValuesIn(Formats), testing::ValuesIn(Faults)),
                         [](const testing::TestParamInfo<std::tuple<Format, Fault>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    std::get<1>(info.param).name;
                         });

} // namespace
