#include "ui/estimate/estimate_document.h"

#include "encoding/utf8.h"
#include "storage/kept_document.h"
#include "ui/estimate/list_loading.h"

#include <QFileInfo>
#include <QSettings>
#include <QUndoCommand>
#include <utility>

namespace ui::estimate {
namespace {

// Where the last run left the user's file, beside the window's layout.
const QString FileKey = QStringLiteral("EstimateWindow/document");
const QString ModifiedKey = QStringLiteral("EstimateWindow/documentModified");

QSettings Remembered() {
    return QSettings(QStringLiteral("Vemlo"), QStringLiteral("Vemlo"));
}

// Another document in place of the whole one; the two change places, so
// that no row is copied either way.
class ReplaceDocument : public QUndoCommand {
public:
    ReplaceDocument(EstimateDocument& document, core::HeldDocument other, const QString& name)
        : QUndoCommand(name), document_(document), other_(std::move(other)) {}
    void redo() override { document_.swap(other_); }
    void undo() override { document_.swap(other_); }

private:
    EstimateDocument& document_;
    core::HeldDocument other_; // the document that is not shown
};

class SetCutSettings : public QUndoCommand {
public:
    SetCutSettings(EstimateDocument& document, core::CutSettings settings)
        : QUndoCommand(QStringLiteral("настройки раскроя")), document_(document),
          other_(std::move(settings)) {}
    void redo() override { other_ = document_.replaceCutSettings(std::move(other_)); }
    void undo() override { other_ = document_.replaceCutSettings(std::move(other_)); }

private:
    EstimateDocument& document_;
    core::CutSettings other_; // the settings that are not the document's
};

} // namespace

EstimateDocument::EstimateDocument(QObject* parent) : QObject(parent), model_(undoStack_) {}

// The undo stack, cleared as it goes, would save a list already gone.
EstimateDocument::~EstimateDocument() {
    undoStack_.disconnect(this);
}

QString EstimateDocument::keep(const QString& keptPath) {
    storage::KeptDocument kept;
    core::HeldDocument document;
    ReadWithProgress(nullptr, QStringLiteral("Читается смета…"), [&](toolkit::Progress& progress) {
        kept = storage::LoadKeptDocument(keptPath, ReadingProgressOf(progress));
        document.rows.assign(std::move(kept.document.rows));
    });
    document.offer = std::move(kept.document.offer);
    document.cut = std::move(kept.document.cut);
    swap(document);
    saveAllowed_ = kept.saveAllowed;
    saver_ = std::make_unique<BackgroundSave>(keptPath);
    // One save for each action, undo and redo, however many rows it changed.
    connect(&undoStack_, &QUndoStack::indexChanged, this, [this] { save(); });
    saver_->whenWritten([this] { takeSaveResults(); });

    // Remembered rather than read again, which would keep a long list's
    // window waiting.
    const QSettings settings = Remembered();
    file_ = settings.value(FileKey).toString();
    if (file_.isEmpty() ? model_.list().size() > 0
                        : !QFileInfo::exists(file_) || settings.value(ModifiedKey, true).toBool())
        undoStack_.resetClean();
    connect(&undoStack_, &QUndoStack::cleanChanged, this, [this](bool clean) {
        Remembered().setValue(ModifiedKey, !clean);
        emit fileChanged();
    });
    emit fileChanged();
    return encoding::FromUtf8(kept.message);
}

core::ListDocument EstimateDocument::value() const {
    core::ListDocument document{.offer = model_.offer(), .cut = cut_};
    const core::PositionList& list = model_.list();
    document.rows.reserve(list.size());
    for (std::size_t row = 0; row < list.size(); ++row)
        document.rows.push_back(list.row(row));
    return document;
}

void EstimateDocument::replace(core::HeldDocument document, const QString& name) {
    undoStack_.push(new ReplaceDocument(*this, std::move(document), name));
}

void EstimateDocument::setCutSettings(const core::CutSettings& settings) {
    if (!(settings == cut_))
        undoStack_.push(new SetCutSettings(*this, settings));
}

void EstimateDocument::adopt(const QString& file) {
    file_ = file;
    undoStack_.setClean();
    QSettings settings = Remembered();
    settings.setValue(FileKey, file_);
    settings.setValue(ModifiedKey, false);
    emit fileChanged();
}

std::optional<std::string> EstimateDocument::saveAs(const QString& path) {
    std::optional<std::string> error = storage::SaveDocument(path, held());
    if (!error)
        adopt(path);
    return error;
}

void EstimateDocument::swap(core::HeldDocument& other) {
    model_.swapList(other.rows);
    other.offer = model_.replaceOffer(std::move(other.offer));
    other.cut = replaceCutSettings(std::move(other.cut));
}

core::CutSettings EstimateDocument::replaceCutSettings(core::CutSettings settings) {
    std::swap(cut_, settings);
    if (!(cut_ == settings))
        emit cutSettingsChanged(cut_);
    return settings;
}

core::HeldDocument EstimateDocument::held() const {
    return {.rows = model_.list(), .offer = model_.offer(), .cut = cut_};
}

// The list goes to the writer as a copy, a pointer a row: the window goes on
// at once, whatever the length of the list.
void EstimateDocument::save() {
    if (!saveAllowed_) {
        saveError_ = QStringLiteral("смета не сохраняется поверх непрочитанного файла");
        return;
    }
    saver_->save(held());
}

void EstimateDocument::takeSaveResults() {
    for (const std::optional<std::string>& error : saver_->takeResults()) {
        if (!error) {
            saveError_.clear();
            continue;
        }
        const bool afterSaves = saveError_.isEmpty();
        saveError_ = encoding::FromUtf8(*error);
        emit saveFailed(saveError_, afterSaves);
    }
}

void EstimateDocument::finishSaving() {
    if (!saver_)
        return;
    saver_->finish();
    takeSaveResults();
}

} // namespace ui::estimate
