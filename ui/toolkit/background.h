#pragma once

// Work off the windows' thread, one way for every window: a job runs in a
// thread the object keeps, tells how far it is and hears a cancel through a
// Progress, and what it makes reaches the object's thread through a queued
// call, never a poll. A job handed over while another runs waits for it; a
// later one takes its place, so that a run of quick changes costs one more
// job, not one each.

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>

namespace ui::toolkit {

// How far a job has gone, and whether it was asked to stop: written by the
// job, read and cancelled by the window.
class Progress {
public:
    // A bar or a dialog shows this many steps.
    static constexpr int Steps = 1000;

    std::uint64_t done() const { return done_; }
    // 0 while the job does not know its size.
    std::uint64_t total() const { return total_; }
    // From 0 to Steps.
    int step() const;
    void cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }

    // For the job: `done` of `total` made; whether to go on.
    bool reach(std::uint64_t done, std::uint64_t total);
    // The same as a share of the whole, from 0 to 1.
    bool reachShare(double share);

private:
    friend class Background;
    void restart();

    std::atomic<std::uint64_t> done_ = 0;
    std::atomic<std::uint64_t> total_ = 0;
    std::atomic<bool> cancelled_ = false;
    std::function<void()> stepped_; // set once, before any job runs
};

class Background : public QObject {
    Q_OBJECT

public:
    explicit Background(QObject* parent = nullptr);
    // Runs a job still waiting, then ends the thread.
    ~Background() override;
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;

    // Runs `job(progress)` in the thread, then `done` with what it returned
    // in this object's thread, unless the object has ended by then. A job
    // does not throw.
    template <class Job, class Done> void run(Job job, Done done);
    // Asks the job that runs to stop.
    void cancel() { progress_.cancel(); }
    const Progress& progress() const { return progress_; }
    // Waits until no job runs or waits.
    void finish();

signals:
    // The job's progress moved to `step` (Progress::Steps in all).
    void stepped(int step);

private:
    using Erased = std::function<std::function<void()>(Progress&)>;
    void hand(Erased job);
    void work();

    Progress progress_;
    std::atomic<bool> stepPending_ = false;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<Erased> waiting_;
    bool running_ = false;
    bool ending_ = false;
    std::thread thread_; // last: it starts once the rest is made
};

template <class Job, class Done> void Background::run(Job job, Done done) {
    hand([job = std::move(job), done = std::move(done)](Progress& progress) mutable {
        using Result = std::invoke_result_t<Job&, Progress&>;
        if constexpr (std::is_void_v<Result>) {
            job(progress);
            return std::function<void()>(done);
        } else {
            // Shared, since a std::function must be copyable and a result may be large.
            auto result = std::make_shared<Result>(job(progress));
            return std::function<void()>([done, result] { done(std::move(*result)); });
        }
    });
}

} // namespace ui::toolkit
