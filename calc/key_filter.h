#pragma once

// The keystroke filter of the number boxes: a typed character passes only if
// it is backspace or one of the characters its box allows. It judges each
// character alone, so it keeps letters out but does not make a text a number;
// the calculation decides what a text means. Every box that takes one of the
// calculation's inputs filters with the same sets, in the window or in a list.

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

} // namespace calc
