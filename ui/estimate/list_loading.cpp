/*
 * Runs a reading on a background worker and waits for it in a local event loop. At first it waits
 * quietly for ProgressDelay with user input held back. If the reading has not ended by then, it
 * waits under a modal progress dialog whose cancel asks the worker to stop. LoadList wraps a list
 * reading in this: it moves the rows into a PositionList inside the worker and drops them if a
 * cancel came.
 */
#include "ui/estimate/list_loading.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <exception>
#include <limits>

namespace ui::estimate {

void ReadWithProgress(QWidget* parent, const QString& label,
                      const std::function<void(toolkit::Progress&)>& read, const QString& title) {
    QEventLoop loop;
    bool done = false;
    // An exception of read is caught in the worker and kept here, to be thrown again once the
    // waiting is over.
    std::exception_ptr failure;
    toolkit::Background reader;
    reader.run(
        [&](toolkit::Progress& progress) {
            try {
                read(progress);
            } catch (...) {
                failure = std::current_exception();
            }
        },
        [&] {
            // The end callback sets done and quits the local loop, whichever of the two exec calls
            // is running.
            done = true;
            loop.quit();
        });

    QProgressDialog dialog(label, QStringLiteral("Отмена"), 0, toolkit::Progress::Steps, parent);
    dialog.setObjectName("readingProgress");
    dialog.setWindowTitle(title);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setMinimumDuration(std::numeric_limits<int>::max()); // shown below, not by itself
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&reader] { reader.cancel(); });
    QObject::connect(&reader, &toolkit::Background::stepped, &dialog, [&dialog](int step) {
        // A modal dialog's setValue runs the event loop once it has shown.
        if (dialog.isVisible())
            dialog.setValue(step);
    });

    QTimer delay;
    delay.setSingleShot(true);
    QObject::connect(&delay, &QTimer::timeout, &loop, &QEventLoop::quit);
    delay.start(ProgressDelay);
    // If the reading ends within the delay, done is already set and the dialog never shows.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!done) {
        dialog.setValue(reader.progress().step());
        dialog.show();
        loop.exec();
    }
    dialog.hide();
    if (failure)
        std::rethrow_exception(failure);
}

storage::ReadingProgress ReadingProgressOf(toolkit::Progress& progress) {
    // The lambda captures progress by reference, so it must not outlive it. Each byte count goes
    // to reach, and its result is returned to the reading.
    return [&progress](std::uint64_t done, std::uint64_t total) {
        return progress.reach(done, total);
    };
}

LoadedList
LoadList(QWidget* parent, const QString& label,
         const std::function<storage::ListReading(const storage::ReadingProgress&)>& read) {
    LoadedList loaded;
    ReadWithProgress(parent, label, [&](toolkit::Progress& progress) {
        loaded.reading = read(ReadingProgressOf(progress));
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
