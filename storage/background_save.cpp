#include "storage/background_save.h"

#include "encoding/utf8.h"
#include "storage/folder_owner.h"
#include "storage/kept_document.h"

#include <QFileInfo>
#include <algorithm>
#include <cstdlib>

namespace storage {
namespace {

// The writers alive. A program ended by exit() unwinds no stack, so no
// writer's destructor runs: Qt's X11 platform calls it when the connection
// to the display is lost. The lists still waiting are written then, by a
// handler that exit() runs.
struct LiveWriters {
    std::mutex mutex;
    std::vector<BackgroundSave*> writers;
};

LiveWriters& Live() {
    // Made before the handler is registered, so that it is destroyed after
    // the handler has run.
    static LiveWriters live;
    static const bool registered = std::atexit([] {
                                       const std::lock_guard lock(Live().mutex);
                                       for (BackgroundSave* writer : Live().writers)
                                           writer->finish();
                                   }) == 0;
    static_cast<void>(registered);
    return live;
}

} // namespace

BackgroundSave::BackgroundSave(QString path) : path_(std::move(path)), writer_([this] { run(); }) {
    const std::lock_guard lock(Live().mutex);
    Live().writers.push_back(this);
}

BackgroundSave::~BackgroundSave() {
    {
        const std::lock_guard lock(Live().mutex);
        std::erase(Live().writers, this);
    }
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    writer_.join();
}

void BackgroundSave::save(estimate::HeldDocument document) {
    {
        const std::lock_guard lock(mutex_);
        waiting_ = std::move(document);
    }
    changed_.notify_all();
}

void BackgroundSave::finish() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !waiting_ && !writing_; });
}

std::vector<std::optional<std::string>> BackgroundSave::takeResults() {
    const std::lock_guard lock(mutex_);
    return std::exchange(results_, {});
}

void BackgroundSave::whenWritten(std::function<void()> written) {
    written_ = std::move(written);
}

// A list still waiting when the object ends is written before the thread
// ends: the program never drops a change it was given.
void BackgroundSave::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return waiting_ || ending_; });
        if (!waiting_)
            return;
        const estimate::HeldDocument document = std::move(*waiting_);
        waiting_.reset();
        writing_ = true;
        lock.unlock();
        // Never over the rows of another program that holds the folder.
        std::optional<std::string> result = MayWriteIn(QFileInfo(path_).absolutePath());
        if (result)
            result = "Не удалось записать файл " + encoding::ToUtf8(path_) + ": " + *result;
        else
            result = SaveDocument(path_, document);
        lock.lock();
        writing_ = false;
        results_.push_back(std::move(result));
        changed_.notify_all();
        if (written_)
            QMetaObject::invokeMethod(this, written_, Qt::QueuedConnection);
    }
}

} // namespace storage
