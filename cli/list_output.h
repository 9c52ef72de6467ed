#pragma once

// The standard output of a list: UTF-8 with one byte-order mark at its start
// and CRLF records, as the list's export writes them, gathered into large
// writes. Several files make one list: a file's header is written only where
// it differs from the last one written. The messages about rows are gathered
// too, and go out before each write: where both streams reach one file, a
// row's message still stands before the row.

#include "estimate/formats/csv.h"

#include <cstdio>
#include <span>
#include <string>

namespace cli {

class ListOutput {
public:
    // `messages` is made fully buffered here: nothing may have been written
    // to it yet.
    ListOutput(std::FILE* file, std::FILE* messages);

    void header(const estimate::csv::Record& header);
    // Records already written out, line ends and all.
    void records(std::string_view bytes);

    // The header written last, whose columns the totals' records take.
    const estimate::csv::Record& lastHeader() const { return lastHeader_; }

    // Writes what is gathered; false when a write has failed.
    bool flush();

private:
    void flushIfLarge();
    void write(std::string_view bytes);

    std::FILE* file_;
    std::FILE* messages_;
    std::string buffer_;
    estimate::csv::Record lastHeader_;
    bool started_ = false;
    bool failed_ = false;
};

} // namespace cli
