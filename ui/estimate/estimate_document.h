#pragma once

// The list as a document, as in an editor: its rows and offer (the model),
// the settings of its cut plan, the undo stack that every change of them goes
// through, the user's file and whether the list differs from it. The window
// shows a document and never puts one together: New and Open are each one
// command here, and every command is saved where the list is kept.

#include "estimate/formats/list_document.h"
#include "ui/estimate/background_save.h"
#include "ui/estimate/position_model.h"
#include "ui/sheet/list_core.h"

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <memory>
#include <optional>
#include <string>

namespace ui::estimate {

class EstimateDocument : public QObject {
    Q_OBJECT

public:
    explicit EstimateDocument(QObject* parent = nullptr);
    ~EstimateDocument() override;

    // Reads the list kept at `keptPath` (a file that cannot be read is set
    // aside) and keeps it there from now on, written in the background after
    // every command. The user's file, and whether the list differs from it,
    // are as the last run left them. Gives what the user is to be told of the
    // kept file; empty when it was read.
    QString keep(const QString& keptPath);

    QUndoStack& undoStack() { return undoStack_; }
    PositionModel& model() { return model_; }
    const PositionModel& model() const { return model_; }
    const core::CutSettings& cutSettings() const { return cut_; }
    // A copy of the whole document, its rows as typed.
    core::ListDocument value() const;
    // The user's file of the list; empty while it has none.
    const QString& file() const { return file_; }
    bool isModified() const { return !undoStack_.isClean(); }

    // Puts `document` in place of the whole list as one command named `name`:
    // an opened file, or a new list. Its rows are computed already, so that
    // they move in and out, never copied.
    void replace(core::HeldDocument document, const QString& name);
    // One command, where the settings differ.
    void setCutSettings(const core::CutSettings& settings);
    // The list now is the file's: "Сохранить" writes there, and the next run
    // remembers it.
    void adopt(const QString& file);
    // Writes the list into a file of the user's and adopts it; nothing when
    // saved, otherwise why not, in Russian.
    std::optional<std::string> saveAs(const QString& path);

    // Why the last change is not kept; empty when it is, or while it is being
    // saved.
    const QString& saveError() const { return saveError_; }
    // Waits until every change is written where the list is kept, or has
    // failed to be, and takes what each write gave.
    void finishSaving();

    // For the commands: `other` changes places with the document; the
    // settings given change places with the document's.
    void swap(core::HeldDocument& other);
    core::CutSettings replaceCutSettings(core::CutSettings settings);

signals:
    void cutSettingsChanged(const core::CutSettings& settings);
    // The user's file, or whether the list differs from it.
    void fileChanged();
    // A change could not be saved where the list is kept; `afterSaves` for
    // the first of a run of failures.
    void saveFailed(const QString& why, bool afterSaves);

private:
    core::HeldDocument held() const;
    void save();
    void takeSaveResults();

    QUndoStack undoStack_;
    PositionModel model_;
    core::CutSettings cut_;
    QString file_;
    bool saveAllowed_ = true;
    QString saveError_;
    std::unique_ptr<BackgroundSave> saver_; // once the list is kept
};

} // namespace ui::estimate
