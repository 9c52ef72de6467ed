#pragma once

// Finding a catalogue entry by what a person or a spreadsheet writes for it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace alloys {

// A list text "1560 (АМг6)" names one entry; so does one designation alone
// ("1560", "АМг6"), which names the entry that lists it first: "1560" is
// "1560 (АМг6)" and "АМг6" is "АМг6 (1560)". That matters where the two
// listings of a grade carry different densities ("1201 (АК4-1ч)" 2,85 and
// "АК4-1ч (1201)" 2,8). Case does not matter, nor blanks around the text, and
// Latin letters that look like Cyrillic ones match them, since the catalogue
// itself writes "AMг1" with Latin A and M. Nothing for any other text.
std::optional<std::size_t> FindAlloy(std::string_view text);

// "Неизвестный сплав «text»", for a text that names no entry.
std::string UnknownAlloyText(std::string_view text);

// An entry's designations as its list text shows them: the first, and the
// one in brackets (empty for a grade listed under one designation only).
struct Designations {
    std::string_view first;
    std::string_view second;
};

Designations AlloyDesignations(std::size_t position);

} // namespace alloys
