#include "ui/toolkit/text_box.h"

#include "ui/toolkit/flat_border.h"
#include "ui/toolkit/typed_character.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <limits>
#include <utility>

namespace ui::toolkit {
namespace {

// The key that stands for a control code in a text box: backspace, Enter and
// Escape; Qt::Key_unknown for every other code.
int EditingKey(char16_t code) {
    switch (code) {
    case 8:
        return Qt::Key_Backspace;
    case 13:
        return Qt::Key_Return;
    case 27:
        return Qt::Key_Escape;
    default:
        return Qt::Key_unknown;
    }
}

// The key press that types code instead: control codes keep their editing
// meaning, any other code is inserted as it stands.
QKeyEvent KeyPressTyping(char16_t code) {
    return QKeyEvent(QEvent::KeyPress, EditingKey(code), Qt::NoModifier, QString(QChar(code)));
}

} // namespace

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
    setFrame(false);
    setTextMargins(2, 0, 2, 0);
    // A box takes a text of any length; Qt's default stops at 32767 characters.
    setMaxLength(std::numeric_limits<int>::max());
}

void TextBox::setKeyHook(KeyHook hook) {
    keyHook_ = std::move(hook);
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    const std::optional<char16_t> typed = TypedCharacter(*event);
    if (!typed || !keyHook_) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const char16_t code = keyHook_(*typed);
    // A passed code keeps its key's own meaning (Ctrl+C copies), unless the
    // code stands for another editing key: Ctrl+H types backspace and deletes.
    const int editingKey = EditingKey(code);
    if (code == *typed && (editingKey == Qt::Key_unknown || editingKey == event->key())) {
        QLineEdit::keyPressEvent(event);
    } else if (code == 0) {
        event->accept();
    } else {
        QKeyEvent replaced = KeyPressTyping(code);
        QLineEdit::keyPressEvent(&replaced);
        event->setAccepted(replaced.isAccepted());
    }
}

// Input methods commit typed text in one piece, without key presses; each of
// its characters passes the hook as if it had been typed alone.
void TextBox::inputMethodEvent(QInputMethodEvent* event) {
    if (!keyHook_ || event->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QString passed;
    for (const QChar character : event->commitString()) {
        const char16_t code = keyHook_(character.unicode());
        if (code != 0)
            passed.append(QChar(code));
    }
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(passed, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
    event->setAccepted(filtered.isAccepted());
}

void TextBox::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    DrawFlatBorder(*this);
}

} // namespace ui::toolkit
