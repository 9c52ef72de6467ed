/*
 * Checks Russian noun agreement with a count. CountFormOf picks One, Few or Many from the count's
 * last two digits, and CountedText puts the count before the matching word form of the three it is
 * given. Endings 11 to 14 take Many, so 111 and 112 are Many while 101 is One.
 */
#include "calc/count_text.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(CountForm, FollowsTheLastTwoDigits) {
    using enum calc::CountForm;
    const std::vector<std::pair<std::uint64_t, calc::CountForm>> cases = {
        {0, Many},  {1, One},  {2, Few},  {4, Few},    {5, Many},   {11, Many}, {14, Many},
        {20, Many}, {21, One}, {24, Few}, {111, Many}, {112, Many}, {101, One}, {1002, Few},
    };
    for (const auto& [count, form] : cases)
        EXPECT_EQ(calc::CountFormOf(count), form) << count;
}

// The same rule reached through the text: 1022 ends in 22, so it takes the Few form "прутка".
TEST(CountedText, TakesTheRussianFormOfTheCount) {
    for (const auto& [count, text] :
         {std::pair{std::size_t{0}, "0 прутков"}, std::pair{std::size_t{1}, "1 пруток"},
          std::pair{std::size_t{2}, "2 прутка"}, std::pair{std::size_t{4}, "4 прутка"},
          std::pair{std::size_t{5}, "5 прутков"}, std::pair{std::size_t{11}, "11 прутков"},
          std::pair{std::size_t{14}, "14 прутков"}, std::pair{std::size_t{21}, "21 пруток"},
          std::pair{std::size_t{101}, "101 пруток"}, std::pair{std::size_t{111}, "111 прутков"},
          std::pair{std::size_t{1022}, "1022 прутка"}})
        EXPECT_EQ(calc::CountedText(count, "пруток", "прутка", "прутков"), text) << count;
}

} // namespace
