#pragma once

// Answers the modal dialog that a call about to be made opens: `answer` runs
// on it from the event loop that the dialog's exec() turns.

#include <QApplication>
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
