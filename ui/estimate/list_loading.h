#pragma once

// A file of a list is read in a thread of its own while the event loop goes
// on, so that the windows keep painting and answering: for a moment without
// a word, and then with a progress dialog whose "Отмена" asks the reading to
// stop. Nothing of the reading reaches the list until it has ended: the
// caller hands its rows over in one change.

#include "estimate/list/position_list.h"
#include "storage/list_reading.h"
#include "ui/sheet/list_core.h"
#include "ui/toolkit/background.h"

#include <QString>
#include <chrono>
#include <functional>

class QWidget;

namespace ui::estimate {

// How long a reading goes on before its progress dialog shows.
inline constexpr std::chrono::milliseconds ProgressDelay{400};

// Runs `read` in the background (ui/toolkit/background.h) and waits for it in
// a local event loop. Until
// the dialog shows, input waits for the end of the reading, so that no action
// of the user meets a list half read; then the dialog, modal, holds it off.
// An exception of `read` is thrown again here, in the thread of the windows.
// `title` names the dialog.
void ReadWithProgress(QWidget* parent, const QString& label,
                      const std::function<void(toolkit::Progress&)>& read,
                      const QString& title = QStringLiteral("Чтение файла"));

// A reading's bytes told to `progress`, and its cancel to the reading.
storage::ReadingProgress ReadingProgressOf(toolkit::Progress& progress);

struct LoadedList {
    core::PositionList list;      // the rows read, computed
    storage::ListReading reading; // why there are none, or that it was cancelled
};

// Reads with `read` and computes the rows, both in another thread, as
// ReadWithProgress does; `read` tells the dialog how far it is.
LoadedList
LoadList(QWidget* parent, const QString& label,
         const std::function<storage::ListReading(const storage::ReadingProgress&)>& read);

} // namespace ui::estimate
