#include "cli/list_output.h"

namespace cli {
namespace {

// Large enough that writes cost little, small enough that memory stays flat.
constexpr std::size_t WriteSize = 1 << 16;
// A list with many rows that are no pipes would otherwise cost one write of
// standard error per row.
constexpr std::size_t MessagesSize = 1 << 13;

} // namespace

ListOutput::ListOutput(std::FILE* file, std::FILE* messages) : file_(file), messages_(messages) {
    buffer_.reserve(2 * WriteSize);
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

void ListOutput::record(std::span<const std::string_view> fields) {
    estimate::csv::AppendRecord(buffer_, fields);
    flushIfLarge();
}

void ListOutput::record(std::string_view raw, std::span<const std::string_view> rest) {
    estimate::csv::AppendRecord(buffer_, raw, rest);
    flushIfLarge();
}

void ListOutput::flushIfLarge() {
    if (buffer_.size() >= WriteSize)
        flush();
}

bool ListOutput::flush() {
    std::fflush(messages_); // a message that cannot be written leaves the list as it is
    if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size())
        failed_ = true;
    buffer_.clear();
    failed_ = std::fflush(file_) != 0 || failed_;
    return !failed_;
}

} // namespace cli
