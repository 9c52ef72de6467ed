#include "ui/estimate/list_loading.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <exception>
#include <limits>
#include <thread>

namespace ui::estimate {
namespace {

constexpr std::chrono::milliseconds PollInterval{50};
constexpr int ProgressSteps = 1000;

int Step(const storage::ReadingProgress& progress) {
    const std::uint64_t total = progress.total();
    if (total == 0)
        return 0;
    return static_cast<int>(std::min(progress.done(), total) * ProgressSteps / total);
}

} // namespace

void ReadWithProgress(QWidget* parent, const QString& label,
                      const std::function<void(storage::ReadingProgress&)>& read,
                      const QString& title) {
    storage::ReadingProgress progress;
    std::atomic<bool> done = false;
    std::exception_ptr failure;
    std::thread reader([&] {
        try {
            read(progress);
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
    });

    QProgressDialog dialog(label, QStringLiteral("Отмена"), 0, ProgressSteps, parent);
    dialog.setObjectName("readingProgress");
    dialog.setWindowTitle(title);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setMinimumDuration(std::numeric_limits<int>::max()); // shown below, not by itself
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog,
                     [&progress] { progress.cancel(); });

    QEventLoop loop;
    QElapsedTimer elapsed;
    elapsed.start();
    QTimer poll;
    poll.setInterval(PollInterval);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done || (!dialog.isVisible() && elapsed.elapsed() >= ProgressDelay.count())) {
            loop.quit();
            return;
        }
        if (dialog.isVisible())
            dialog.setValue(Step(progress));
    });
    poll.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!done) {
        dialog.setValue(Step(progress));
        dialog.show();
        loop.exec();
    }
    poll.stop();
    dialog.hide();
    reader.join();
    if (failure)
        std::rethrow_exception(failure);
}

LoadedList LoadList(QWidget* parent, const QString& label,
                    const std::function<storage::ListReading(storage::ReadingProgress&)>& read) {
    LoadedList loaded;
    ReadWithProgress(parent, label, [&](storage::ReadingProgress& progress) {
        loaded.reading = read(progress);
        loaded.list.assign(std::move(loaded.reading.document.rows));
        // "Отмена" pressed after the last byte was read still cancels.
        if (progress.cancelled()) {
            loaded.reading.cancelled = true;
            loaded.list = {};
        }
    });
    return loaded;
}

} // namespace ui::estimate
