#include "ui/toolkit/background.h"

#include <algorithm>

namespace ui::toolkit {

int Progress::step() const {
    const std::uint64_t total = total_;
    if (total == 0)
        return 0;
    return static_cast<int>(std::min<std::uint64_t>(done_, total) * Steps / total);
}

bool Progress::reach(std::uint64_t done, std::uint64_t total) {
    const int before = step();
    total_ = total;
    done_ = done;
    if (step() != before && stepped_)
        stepped_();
    return !cancelled_;
}

bool Progress::reachShare(double share) {
    return reach(static_cast<std::uint64_t>(std::clamp(share, 0.0, 1.0) * Steps), Steps);
}

void Progress::restart() {
    done_ = 0;
    total_ = 0;
    cancelled_ = false;
}

Background::Background(QObject* parent) : QObject(parent), thread_([this] { work(); }) {
    // At most one step waits in the event queue, however fast the job goes.
    progress_.stepped_ = [this] {
        if (stepPending_.exchange(true))
            return;
        QMetaObject::invokeMethod(
            this,
            [this] {
                stepPending_ = false;
                emit stepped(progress_.step());
            },
            Qt::QueuedConnection);
    };
}

Background::~Background() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void Background::hand(Erased job) {
    {
        const std::lock_guard lock(mutex_);
        // Here, not when the job starts, so that a cancel right after it counts.
        progress_.restart();
        waiting_ = std::move(job);
    }
    changed_.notify_all();
}

void Background::finish() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !waiting_ && !running_; });
}

// A job still waiting when the object ends runs before the thread ends: the
// program never drops work it was given.
void Background::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return waiting_ || ending_; });
        if (!waiting_)
            return;
        Erased job = std::move(*waiting_);
        waiting_.reset();
        running_ = true;
        lock.unlock();
        std::function<void()> done = job(progress_);
        QMetaObject::invokeMethod(this, std::move(done), Qt::QueuedConnection);
        lock.lock();
        running_ = false;
        changed_.notify_all();
    }
}

} // namespace ui::toolkit
