#include "ui/estimate/background_save.h"

#include "encoding/utf8.h"
#include "storage/folder_owner.h"
#include "storage/kept_document.h"

#include <QFileInfo>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace ui::estimate {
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

BackgroundSave::BackgroundSave(QString path) : path_(std::move(path)) {
    const std::lock_guard lock(Live().mutex);
    Live().writers.push_back(this);
}

BackgroundSave::~BackgroundSave() {
    const std::lock_guard lock(Live().mutex);
    std::erase(Live().writers, this);
}

void BackgroundSave::save(core::HeldDocument document) {
    writer_.run(
        [this, document = std::move(document)](toolkit::Progress&) {
            // Never over the rows of another program that holds the folder.
            std::optional<std::string> result =
                storage::MayWriteIn(QFileInfo(path_).absolutePath());
            if (result)
                result = "Не удалось записать файл " + encoding::ToUtf8(path_) + ": " + *result;
            else
                result = storage::SaveDocument(path_, document);
            const std::lock_guard lock(mutex_);
            results_.push_back(std::move(result));
        },
        [this] {
            if (written_)
                written_();
        });
}

void BackgroundSave::finish() {
    writer_.finish();
}

std::vector<std::optional<std::string>> BackgroundSave::takeResults() {
    const std::lock_guard lock(mutex_);
    return std::exchange(results_, {});
}

void BackgroundSave::whenWritten(std::function<void()> written) {
    written_ = std::move(written);
}

} // namespace ui::estimate
