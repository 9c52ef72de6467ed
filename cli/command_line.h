#pragma once

// The command line of vemlo-calc, read by CLI11. Four uses: a list of pipes
// from CSV files or standard input (no options), one pipe from options, the
// cut plan of a list, and the list of alloys. Every value is kept as the text the user wrote, since
// the calculation takes texts exactly as the window's boxes hold them.

#include "estimate/cut/cut_list.h"
#include "estimate/list/position.h"
#include "estimate/offer/offer.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace cli {

enum class Mode { List, Pipe, Alloys, Cut };

struct Command {
    Mode mode = Mode::List;
    estimate::Position pipe; // Mode::Pipe
    bool json = false;       // Mode::Pipe, Mode::Cut: one JSON object instead of text or CSV
    // Mode::Pipe: the mass wanted, whose pieces of the length are counted.
    std::optional<std::string> wantedMass;
    std::vector<std::string> files; // Mode::List, Mode::Cut; none: standard input
    estimate::CutSettings cut;      // Mode::Cut
    // Mode::List, Mode::Cut: the list, and its plan, as a workbook in this
    // file instead of CSV on standard output; empty: none.
    std::string xlsx;
    // Mode::List: the list as an offer, whose totals follow the rows (with
    // --json, the totals alone); nothing: no totals.
    std::optional<estimate::Offer> offer;
};

// What to print instead of running a command: the help, the version, or why
// the command line makes no sense.
struct Reply {
    int status = 0;
    std::string out; // for standard output
    std::string err; // for standard error
};

std::variant<Command, Reply> ReadCommandLine(int argc, const char* const* argv);

} // namespace cli
