#pragma once

// What the browser's page says of the alloys: an entry of its list, the alloy
// a mass was computed with, and what a search left of the list. A mass means
// nothing without its alloy, so the page names it beside the result and says
// when a search hides it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace alloys {

// "1560 (АМг6) — 2,64 г/см³"
std::string AlloyOptionText(std::size_t position);

// "Сплав 1560 (АМг6), плотность 2,64 г/см³"
std::string ResultAlloyText(std::size_t position);

// What a search left of the list, empty when the selected alloy is shown:
// that nothing matches the search, that the selected alloy is hidden, or both.
// hiddenSelection is the selected alloy when the search hides it.
std::string AlloySearchText(std::string_view search, bool anyShown,
                            std::optional<std::size_t> hiddenSelection);

} // namespace alloys
