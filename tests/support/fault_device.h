#pragma once

// A device over a QBuffer or a QFile that the tests of a file writer hand to
// it in place of the real one: it counts the write calls it gets, can fail
// like a full disk after a number of bytes, and can refuse a read that asks
// for more than a reader of that file should ever ask for at once.
//
//   FaultDevice<QBuffer> device(&bytes);      // a file in memory
//   FaultDevice<QFile> file(path);            // a real file
//   device.failWritesAfter(20);               // the 21st byte fails

#include <QBuffer>
#include <QFile>
#include <algorithm>
#include <limits>
#include <utility>

template <class Base> class FaultDevice final : public Base {
public:
    template <class... Arguments>
    explicit FaultDevice(Arguments&&... arguments) : Base(std::forward<Arguments>(arguments)...) {}

    // Every write once `bytes` are taken fails with ENOSPC's message; the write
    // that crosses the budget takes only what is left.
    void failWritesAfter(qint64 bytes) { writeBudget_ = bytes; }
    // A read that asks for more than `bytes` fails and is remembered.
    void refuseReadsAbove(qint64 bytes) { readCeiling_ = bytes; }

    int writeCalls() const { return writeCalls_; }
    qint64 bytesWritten() const { return bytesWritten_; }
    qint64 largestRead() const { return largestRead_; }

protected:
    qint64 readData(char* data, qint64 length) override {
        largestRead_ = std::max(largestRead_, length);
        if (length > readCeiling_) {
            Base::setErrorString("the reader asked for too much at once");
            return -1;
        }
        return Base::readData(data, length);
    }

    qint64 writeData(const char* data, qint64 length) override {
        ++writeCalls_;
        const qint64 taken = std::min(length, writeBudget_ - bytesWritten_);
        if (taken <= 0) {
            Base::setErrorString("No space left on device");
            return -1;
        }
        const qint64 written = Base::writeData(data, taken);
        if (written > 0)
            bytesWritten_ += written;
        return written;
    }

private:
    qint64 writeBudget_ = std::numeric_limits<qint64>::max();
    qint64 readCeiling_ = std::numeric_limits<qint64>::max();
    int writeCalls_ = 0;
    qint64 bytesWritten_ = 0;
    qint64 largestRead_ = 0;
};
