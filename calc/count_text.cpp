#include "calc/count_text.h"

#include <array>
#include <charconv>
#include <limits>

namespace calc {

std::string TextFromCount(std::size_t count) {
    std::array<char, std::numeric_limits<std::size_t>::digits10 + 1> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), count);
    return std::string(digits.data(), written.ptr);
}

} // namespace calc
