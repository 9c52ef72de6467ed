#include "storage/background_save.h"

#include "storage/kept_document.h"

namespace storage {

BackgroundSave::BackgroundSave(QString path) : path_(std::move(path)), writer_([this] { run(); }) {}

BackgroundSave::~BackgroundSave() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    writer_.join();
}

void BackgroundSave::save(estimate::PositionList list, estimate::Offer offer,
                          estimate::CutSettings cut) {
    {
        const std::lock_guard lock(mutex_);
        waiting_ = Document{std::move(list), std::move(offer), std::move(cut)};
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
        const Document document = std::move(*waiting_);
        waiting_.reset();
        writing_ = true;
        lock.unlock();
        std::optional<std::string> result =
            SaveDocument(path_, document.list, document.offer, document.cut);
        lock.lock();
        writing_ = false;
        results_.push_back(std::move(result));
        changed_.notify_all();
        if (written_)
            QMetaObject::invokeMethod(this, written_, Qt::QueuedConnection);
    }
}

} // namespace storage
