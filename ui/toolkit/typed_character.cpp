#include "ui/toolkit/typed_character.h"

namespace ui::toolkit {
namespace {

constexpr char16_t Backspace = 8;
constexpr char16_t LineFeed = 10;
constexpr char16_t CarriageReturn = 13;
constexpr char16_t Escape = 27;
constexpr char16_t Delete = 127;

} // namespace

std::optional<char16_t> TypedCharacter(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    // AltGr reaches Windows programs as Ctrl+Alt; it types ordinary characters.
    const bool control =
        modifiers.testFlag(Qt::ControlModifier) && !modifiers.testFlag(Qt::AltModifier);
    const int key = event.key();

    switch (key) {
    case Qt::Key_Backspace:
        return control ? Delete : Backspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return control ? LineFeed : CarriageReturn;
    case Qt::Key_Escape:
        return Escape;
    default:
        break;
    }
    if (control && key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<char16_t>(key - Qt::Key_A + 1);

    const QString text = event.text();
    // X11 hands the Delete key over with the text DEL; it deletes, it types nothing.
    if (text.isEmpty() || text.front().unicode() == Delete)
        return std::nullopt;
    return text.front().unicode();
}

} // namespace ui::toolkit
