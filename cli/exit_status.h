#pragma once

// The exit statuses of vemlo-calc, as its help and manual page list them.

namespace cli {

enum ExitStatus : int {
    AllPipes = 0,    // every row, or the one pipe, is a pipe
    SomeInvalid = 1, // some rows describe no pipe; their Ошибка says why
    Failure = 2,     // a usage error, or an input that cannot be read as CSV
};

} // namespace cli
