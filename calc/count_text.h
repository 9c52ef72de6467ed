#pragma once

// Whole numbers as texts: row numbers, counts of positions, catalogue
// positions. Plain digits, never grouped, whatever the machine's locale.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace calc {

std::string TextFromCount(std::size_t count);

// The form a Russian noun takes after a whole number: "1 рубль, 21 рубль",
// "2–4 рубля, 22 рубля", "5–20 рублей, 11–14 рублей, 0 рублей".
enum class CountForm : std::uint8_t { One, Few, Many };
CountForm CountFormOf(std::uint64_t count);

// A count with its noun in the Russian form it takes: "1 пруток", "2 прутка",
// "5 прутков", "11 прутков", "21 пруток".
std::string CountedText(std::size_t count, std::string_view one, std::string_view few,
                        std::string_view many);

} // namespace calc
