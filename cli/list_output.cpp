#include "cli/list_output.h"

namespace cli {
namespace {

// Large enough that writes cost little, small enough that memory stays flat.
constexpr std::size_t WriteSize = 1 << 16;
// Records of at least this size are written as they are.
constexpr std::size_t DirectSize = WriteSize / 4;
// A list with many rows that are no pipes would otherwise cost one write of
// standard error per row.
constexpr std::size_t MessagesSize = 1 << 13;

} // namespace

ListOutput::ListOutput(std::FILE* file, std::FILE* messages) : file_(file), messages_(messages) {
    buffer_.reserve(WriteSize);
    std::setvbuf(messages_, nullptr, _IOFBF, MessagesSize);
}

void ListOutput::header(const estimate::csv::Record& header) {
    if (!started_) {
        buffer_ += estimate::csv::ByteOrderMark;
        started_ = true;
    } else if (header == lastHeader_) {
        return;
    }
    lastHeader_ = header;
    estimate::csv::AppendRecord(buffer_, header);
    flushIfLarge();
}

// Bytes that would overfill the buffer first write what it holds, so that it
// never grows beyond its size. A batch of rows, which fills most of it,
// goes out from where it was made rather than be copied in first.
void ListOutput::records(std::string_view bytes) {
    if (buffer_.size() + bytes.size() > WriteSize || bytes.size() >= DirectSize)
        flush();
    if (bytes.size() >= DirectSize)
        write(bytes);
    else
        buffer_ += bytes;
}

void ListOutput::flushIfLarge() {
    if (buffer_.size() >= WriteSize)
        flush();
}

void ListOutput::write(std::string_view bytes) {
    std::fflush(messages_); // a message that cannot be written leaves the list as it is
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
        failed_ = true;
    failed_ = std::fflush(file_) != 0 || failed_;
}

bool ListOutput::flush() {
    write(buffer_);
    buffer_.clear();
    return !failed_;
}

} // namespace cli
