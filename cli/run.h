#pragma once

// vemlo-calc from its command line to its exit status: one pipe from options,
// a list of pipes from CSV files or standard input, or the alloy list. The
// results go to standard output; what went wrong, with file and line, to
// standard error. Nothing here reads or writes the calculator's settings.

namespace cli {

// Gives the exit status (cli/exit_status.h).
int Run(int argc, const char* const* argv);

} // namespace cli
