#pragma once

// JSON strings as the program writes them: its document, and the batch
// command's answers. UTF-8 passes through; quotes, backslashes and control
// characters are escaped.

#include <string>
#include <string_view>

namespace estimate {

void AppendJsonString(std::string& out, std::string_view text);

// A number as JSON writes it: the digits of a number text with a point for
// its comma; null where the text is empty, as for no value.
void AppendJsonNumber(std::string& out, std::string_view numberText);

} // namespace estimate
