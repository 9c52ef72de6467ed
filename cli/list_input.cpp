/*
 * Opens a file or standard input and hands out CSV readers that pull fixed-size pieces through
 * nextPiece. The first reader reads the input itself; where the input cannot seek, it also mirrors
 * every piece into a temporary file. Later readers rewind either that copy or the file. Only the
 * first fault is kept, and once one is set every piece comes back empty, which ends the reader.
 * Line lengths are tracked across pieces, so a line over MaxLineBytes stops the reading and
 * records its line number.
 */
#include "cli/list_input.h"

#include "calc/count_text.h"
#include "estimate/formats/file_reason.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace cli {
namespace {

// Large enough that reading costs little, and the whole of the memory a
// reading takes.
constexpr std::size_t PieceSize = 1 << 16;

// Deleter for standard input that leaves the stream open.
int KeepOpen(std::FILE*) {
    return 0;
}

} // namespace

ListInput::ListInput(const std::string& path)
    : file_(path == "-" ? File(stdin, KeepOpen)
                        : File(std::fopen(path.c_str(), "rb"), std::fclose)),
      openError_(file_ ? 0 : errno), copy_(nullptr, std::fclose), piece_(PieceSize) {
    if (!file_) {
        openFault_ =
            "не удаётся открыть файл: " + (path.empty() ? std::string("имя файла пустое")
                                                        : estimate::FileErrorReason(openError_));
        return;
    }
    // Pipes and terminals have no position to go back to.
    start_ = std::ftell(file_.get());
    // Seeking to the position ftell gave proves the input can go back to it; if the seek fails,
    // the input counts as unseekable.
    if (start_ >= 0 && std::fseek(file_.get(), start_, SEEK_SET) != 0)
        start_ = -1;
}

void ListInput::fail(const std::string& why) {
    if (fault_.empty())
        fault_ = why;
}

estimate::csv::Reader ListInput::reader() {
    ++readings_;
    lineBytes_ = 0;
    lineEnds_ = 0;
    reading_ = file_.get();
    // On the first reading of an unseekable input, the copy is created now so that nextPiece can
    // fill it.
    if (readings_ == 1 && start_ < 0) {
        copy_.reset(std::tmpfile());
        if (!copy_)
            fail("не удаётся создать временный файл для копии ввода");
    } else if (readings_ > 1 && copy_) {
        reading_ = copy_.get();
        // The copy is flushed so that every piece written is readable, then rewound to its start.
        if (std::fflush(reading_) != 0 || std::fseek(reading_, 0, SEEK_SET) != 0)
            fail("не удаётся перечитать копию ввода");
    } else if (readings_ > 1 && (start_ < 0 || std::fseek(reading_, start_, SEEK_SET) != 0)) {
        fail("не удаётся перечитать файл");
    }
    return estimate::csv::Reader([this] { return nextPiece(); });
}

std::string_view ListInput::nextPiece() {
    if (!fault_.empty())
        return {};
    const std::size_t size = std::fread(piece_.data(), 1, piece_.size(), reading_);
    if (size < piece_.size() && std::ferror(reading_)) {
        fail("не удаётся прочитать файл: " + estimate::FileErrorReason(errno));
        return {};
    }
    // Pieces are written to the copy only during the first reading.
    if (readings_ == 1 && copy_ && std::fwrite(piece_.data(), 1, size, copy_.get()) != size) {
        fail("не удаётся записать копию ввода во временный файл");
        return {};
    }
    // A piece is shorter than a line may be: only a line that runs on over
    // pieces can be too long.
    const char* first = static_cast<const char*>(std::memchr(piece_.data(), '\n', size));
    // The bytes before the first line feed continue the line that the previous piece ended in.
    const std::size_t run = first ? static_cast<std::size_t>(first - piece_.data()) : size;
    if (lineBytes_ + run > MaxLineBytes) {
        fail("строка длиннее " + calc::TextFromCount(MaxLineBytes) + " байт");
        if (faultLine_ == 0)
            faultLine_ = lineEnds_ + 1;
        return {};
    }
    lineEnds_ += estimate::csv::LineFeeds({piece_.data(), size});
    if (first) {
        const char* last = static_cast<const char*>(::memrchr(piece_.data(), '\n', size));
        // The bytes after the last line feed begin the next line: a 10-byte piece with its last
        // feed at 6 leaves 3.
        lineBytes_ = size - static_cast<std::size_t>(last - piece_.data()) - 1;
    } else {
        lineBytes_ += size;
    }
    return {piece_.data(), size};
}

} // namespace cli
