#pragma once

// JSON strings as the program writes them: its document, and the batch
// command's answers. UTF-8 passes through; quotes, backslashes and control
// characters are escaped.

#include <string>
#include <string_view>

namespace estimate {

void AppendJsonString(std::string& out, std::string_view text);

} // namespace estimate
