#pragma once

// Runs the built vemlo-calc as a user would, with arguments, bytes on its
// standard input and extra environment, and gives back what it wrote and its
// exit status.

#include <string>
#include <vector>

namespace cli_test {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

struct Invocation {
    std::vector<std::string> arguments;
    std::string input;
    std::vector<std::string> environment; // "NAME=value", added to the test's own
    std::string program = VEMLO_CALC;
    // Standard error into standard output's pipe, as "2>&1" puts it: the
    // outcome's `out` then holds both, in the order they were written.
    bool errorsWithOutput = false;
};

Outcome Run(const Invocation& invocation);

inline Outcome Run(std::vector<std::string> arguments, std::string input = {}) {
    return Run(Invocation{std::move(arguments), std::move(input), {}});
}

} // namespace cli_test
