#pragma once

// The kept list is written in the background (ui/toolkit/background.h), so
// that a change of a long list never waits for its document to be made and
// reach the disk. A list handed over while a write runs waits for it; a later
// one takes its place, so that a run of quick changes costs one more write,
// not one each. Every write is one QSaveFile commit: the file holds the old
// list or the new one.

#include "estimate/formats/list_document.h"
#include "ui/sheet/list_core.h"
#include "ui/toolkit/background.h"

#include <QString>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace ui::estimate {

class BackgroundSave {
public:
    explicit BackgroundSave(QString path);
    // Writes a list still waiting before it ends.
    ~BackgroundSave();
    BackgroundSave(const BackgroundSave&) = delete;
    BackgroundSave& operator=(const BackgroundSave&) = delete;

    // A copy of a held document costs little and stays as it was
    // (position_list.h).
    void save(core::HeldDocument document);
    // Waits until every list handed over is written.
    void finish();

    // What the writes that ended since the last call gave, oldest first:
    // nothing for a saved list, or why it was not saved, in Russian.
    std::vector<std::optional<std::string>> takeResults();
    // Runs `written` in this object's thread after each write.
    void whenWritten(std::function<void()> written);

private:
    const QString path_;
    std::mutex mutex_;
    std::vector<std::optional<std::string>> results_;
    std::function<void()> written_;
    toolkit::Background writer_; // last: it ends first, writing what waits
};

} // namespace ui::estimate
