#pragma once

// The Windows Cyrillic code page (windows-1251), the code page of the
// Russian-language desktops on which the settings file and older CSV files
// are written, whatever this machine's locale is.

#include <string>
#include <string_view>

namespace text {

// Every byte is a character of the code page.
std::string Utf8FromCp1251(std::string_view bytes);

// One byte per character; a character that the code page cannot hold, and a
// byte that is no UTF-8, becomes "?", as the desktop's own conversion does.
std::string Cp1251FromUtf8(std::string_view utf8);

} // namespace text
