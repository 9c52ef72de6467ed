#pragma once

// The standard output of a list: UTF-8 with one byte-order mark at its start
// and CRLF records, as the list's export writes them, gathered into large
// writes. Several files make one list: a file's header is written only where
// it differs from the last one written.

#include "estimate/csv.h"

#include <cstdio>
#include <span>
#include <string>

namespace cli {

class ListOutput {
public:
    explicit ListOutput(std::FILE* file);

    void header(const estimate::csv::Record& header);
    void record(const estimate::csv::Record& record);
    // A record whose first fields are the bytes that Reader::raw() gave.
    void record(std::string_view raw, std::span<const std::string> rest);

    // Writes what is gathered; false when a write has failed.
    bool flush();

private:
    void flushIfLarge();

    std::FILE* file_;
    std::string buffer_;
    estimate::csv::Record lastHeader_;
    bool started_ = false;
    bool failed_ = false;
};

} // namespace cli
