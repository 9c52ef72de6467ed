#pragma once

// Answers the modal dialog that a call about to be made opens: `answer` runs
// on it from the event loop that the dialog's exec() turns.

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <QWidget>
#include <functional>

inline void AnswerModal(std::function<void(QWidget*)> answer) {
    QTimer::singleShot(0, [answer] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            answer(dialog);
        else
            AnswerModal(answer);
    });
}

// Chooses `file` in the file dialog that the next call opens; any other
// dialog is cancelled.
inline void ChooseFile(const QString& file) {
    AnswerModal([file](QWidget* dialog) {
        auto* answered = qobject_cast<QDialog*>(dialog);
        if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
            files->selectFile(file);
            answered->accept();
        } else {
            answered->reject();
        }
    });
}
