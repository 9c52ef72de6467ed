#include "cli/list_input.h"

namespace cli {
namespace {

// Large enough that reading costs little, and the whole of the memory a
// reading takes.
constexpr std::size_t PieceSize = 1 << 16;

int KeepOpen(std::FILE*) {
    return 0;
}

} // namespace

ListInput::ListInput(const std::string& path)
    : file_(path == "-" ? File(stdin, KeepOpen)
                        : File(std::fopen(path.c_str(), "rb"), std::fclose)),
      copy_(nullptr, std::fclose), piece_(PieceSize) {
    if (!file_)
        return;
    // Pipes and terminals have no position to go back to.
    start_ = std::ftell(file_.get());
    if (start_ >= 0 && std::fseek(file_.get(), start_, SEEK_SET) != 0)
        start_ = -1;
}

void ListInput::fail(const char* why) {
    if (fault_.empty())
        fault_ = why;
}

estimate::csv::Reader ListInput::reader() {
    ++readings_;
    reading_ = file_.get();
    if (readings_ == 1 && start_ < 0) {
        copy_.reset(std::tmpfile());
        if (!copy_)
            fail("не удаётся создать временный файл для копии ввода");
    } else if (readings_ > 1 && copy_) {
        reading_ = copy_.get();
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
        fail("не удаётся прочитать файл");
        return {};
    }
    if (readings_ == 1 && copy_ && std::fwrite(piece_.data(), 1, size, copy_.get()) != size) {
        fail("не удаётся записать копию ввода во временный файл");
        return {};
    }
    return {piece_.data(), size};
}

} // namespace cli
