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

std::string CountedText(std::size_t count, std::string_view one, std::string_view few,
                        std::string_view many) {
    const std::size_t lastTwo = count % 100;
    const std::size_t last = count % 10;
    const bool teens = lastTwo >= 11 && lastTwo <= 14;
    const std::string_view noun = teens                    ? many
                                  : last == 1              ? one
                                  : last >= 2 && last <= 4 ? few
                                                           : many;
    return TextFromCount(count) + " " + std::string(noun);
}

} // namespace calc
