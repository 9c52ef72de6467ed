#pragma once

// An amount of money in words, as a Russian invoice writes its sum under the
// figures: "Четыреста одна тысяча семьсот двадцать девять рублей 23 копейки".

#include <cstdint>
#include <string>

namespace estimate {

// The roubles in words with a capital first letter and the word "рубль" in
// the form their number takes, then the kopecks as two digits with "копейка"
// in its form. The amount is rounded to the kopeck first, as every amount of
// the list is. Empty for an amount below zero, above LargestAmount, or no
// number at all.
std::string AmountInWords(double roubles);

} // namespace estimate
