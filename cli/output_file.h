#pragma once

// A file that vemlo-calc writes besides its standard output (--xlsx): all
// of it in one write, or none of it, with why in Russian.

#include <optional>
#include <string>
#include <string_view>

namespace cli {

// Nothing when the whole file was written; otherwise why not, and no file
// is left behind.
std::optional<std::string> WriteOutputFile(const std::string& path, std::string_view bytes);

} // namespace cli
