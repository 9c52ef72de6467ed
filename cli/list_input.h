#pragma once

// A CSV input of vemlo-calc, read twice: the first reading checks that it is
// CSV at all, so that nothing of a file that is not reaches the output, and
// the second converts it. Both stream in pieces of a fixed size, so memory
// does not grow with the file. Standard input that cannot be read again (a
// pipe, a terminal) is copied into a temporary file during the first reading.

#include "estimate/formats/csv.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace cli {

// The longest line an input may have, in bytes, so that memory stays bounded
// whatever the input; a field is bounded by estimate::csv::MaxFieldBytes.
inline constexpr std::size_t MaxLineBytes = std::size_t{1} << 20;

class ListInput {
public:
    // A file, or standard input for "-". See opened().
    explicit ListInput(const std::string& path);
    ListInput(const ListInput&) = delete;
    ListInput& operator=(const ListInput&) = delete;

    bool opened() const { return file_ != nullptr; }
    // Why the input could not be opened, in Russian; empty when it was.
    const std::string& openFault() const { return openFault_; }

    // A reader over the input from its start: the first call reads the input
    // itself, the second reads it again. The reader reads through this
    // object, which must outlive it.
    estimate::csv::Reader reader();

    // Why a reading failed, in Russian: a device error, a folder, no room for
    // the copy, no way back to the start, or a line longer than MaxLineBytes;
    // empty while none has. The reader
    // then saw the input end early.
    const std::string& fault() const { return fault_; }
    // The line, from 1, that the fault is in where it is in one; 0 otherwise.
    std::size_t faultLine() const { return faultLine_; }

private:
    using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

    std::string_view nextPiece();

    void fail(const std::string& why);

    File file_;
    int openError_ = 0;            // errno right after the input was opened
    File copy_;                    // standard input as the first reading saw it
    std::FILE* reading_ = nullptr; // what the current reading reads from
    long start_ = -1;              // where an input that can be read again starts
    int readings_ = 0;
    std::size_t lineBytes_ = 0; // of the line the last piece ended in
    std::size_t lineEnds_ = 0;  // in the pieces before the current one
    std::string openFault_;
    std::string fault_;
    std::size_t faultLine_ = 0;
    std::vector<char> piece_;
};

} // namespace cli
