#pragma once

// The alloy catalogue as vemlo-calc --alloys prints it: one entry a line, its
// fields separated by tabs, so that it reads in a terminal and cuts in a
// script.

#include <string>

namespace cli {

// Position, list text, first designation, second designation (empty for a
// grade listed under one only), density in g/cm³.
std::string AlloyListText();

} // namespace cli
