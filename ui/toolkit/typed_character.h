#pragma once

#include <QKeyEvent>
#include <optional>

namespace ui::toolkit {

// The character code that a key press types, as a key-press hook sees it.
// Control characters count: Backspace 8, Enter 13, Escape 27, and Ctrl with a
// letter gives 1 to 26 (Ctrl+C 3, Ctrl+V 22), whatever text the platform put
// into the event. Keys that type nothing (arrows, Delete, Home, End, function
// keys, bare modifiers) give no code, so no hook ever sees them.
std::optional<char16_t> TypedCharacter(const QKeyEvent& event);

} // namespace ui::toolkit
