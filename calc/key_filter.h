#pragma once

// The keystroke filter of the number boxes: a typed character passes only if
// it is backspace or one of the characters its box allows, a point as the
// comma where the box allows the comma. It judges each character alone, so it
// keeps letters out but does not make a text a number; the calculation
// decides what a text means. The window's boxes and the browser's page filter
// with the same sets; the list's editors take any text and read it as typed.

#include "calc/pipe.h"

#include <string_view>

namespace calc {

// The digit 0 stands twice in the dimension set; it changes nothing.
inline constexpr std::u16string_view DimensionCharacters = u"01234567890,";
inline constexpr std::u16string_view WholeNumberCharacters = u"1234567890";
inline constexpr std::u16string_view ResultCharacters = u"";

// Dimensions take a comma; the length and the number of pipes do not.
std::u16string_view AllowedCharacters(PipeInput input);

// The code itself when the character is backspace (8) or in the allowed set,
// else 0, which cancels the keystroke.
char16_t KeyFilter(char16_t code, std::u16string_view allowed);

// The code a box types for a typed one: a point is the decimal comma where
// the comma is allowed, since the keypad's decimal key and habit type a point
// and dropping it would make "113.1" read 1131; then KeyFilter judges it.
char16_t TypedCode(char16_t code, std::u16string_view allowed);

// Why a box refused a typed character, since a key that does nothing looks
// like a broken key: a point or comma in a whole number would otherwise
// vanish and leave "6000.5" as 60005. Empty for a character the box takes.
std::string_view RefusedKeyText(PipeInput input, char16_t code);

} // namespace calc
