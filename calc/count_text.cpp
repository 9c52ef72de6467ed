/*
 * Writes whole numbers as plain digits with std::to_chars, which ignores the locale, and picks the
 * Russian form of a noun for a count. CountedText joins the digits, a space and the noun that
 * CountFormOf chooses.
 */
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

CountForm CountFormOf(std::uint64_t count) {
    const std::uint64_t lastTwo = count % 100;
    const std::uint64_t last = count % 10;
    // This is checked before the last digit, so that 11–14 and 111–114 take Many. For example, 112
    // gives Many, while 122 gives Few.
    if (lastTwo >= 11 && lastTwo <= 14)
        return CountForm::Many;
    if (last == 1)
        return CountForm::One;
    if (last >= 2 && last <= 4)
        return CountForm::Few;
    return CountForm::Many;
}

std::string CountedText(std::size_t count, std::string_view one, std::string_view few,
                        std::string_view many) {
    // The order follows the enum's values One, Few, Many, so a form's value indexes its noun.
    const std::string_view nouns[] = {one, few, many};
    return TextFromCount(count) + " " +
           std::string(nouns[static_cast<std::size_t>(CountFormOf(count))]);
}

} // namespace calc
