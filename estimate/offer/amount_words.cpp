#include "estimate/offer/amount_words.h"

#include "calc/count_text.h"
#include "estimate/list/position.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>

namespace estimate {

namespace {

using Forms = std::array<std::string_view, 3>; // by calc::CountForm

// A group of three digits counts what its scale word names; тысяча alone is
// feminine, so its one and two are "одна" and "две".
struct Scale {
    Forms forms;
    bool feminine;
};

// From the units up: the rouble is the scale of the last group.
constexpr std::array<Scale, 5> Scales = {{
    {{"рубль", "рубля", "рублей"}, false},
    {{"тысяча", "тысячи", "тысяч"}, true},
    {{"миллион", "миллиона", "миллионов"}, false},
    {{"миллиард", "миллиарда", "миллиардов"}, false},
    {{"триллион", "триллиона", "триллионов"}, false},
}};

constexpr Forms KopeckForms = {"копейка", "копейки", "копеек"};

constexpr std::array<std::string_view, 10> Units = {"",     "один",  "два",  "три",    "четыре",
                                                    "пять", "шесть", "семь", "восемь", "девять"};
constexpr std::array<std::string_view, 3> FeminineUnits = {"", "одна", "две"};
constexpr std::array<std::string_view, 10> Teens = {
    "десять",     "одиннадцать", "двенадцать", "тринадцать",   "четырнадцать",
    "пятнадцать", "шестнадцать", "семнадцать", "восемнадцать", "девятнадцать"};
constexpr std::array<std::string_view, 10> Tens = {
    "",          "",           "двадцать",  "тридцать",    "сорок",
    "пятьдесят", "шестьдесят", "семьдесят", "восемьдесят", "девяносто"};
constexpr std::array<std::string_view, 10> Hundreds = {
    "",        "сто",      "двести",  "триста",    "четыреста",
    "пятьсот", "шестьсот", "семьсот", "восемьсот", "девятьсот"};

constexpr std::string_view Zero = "ноль";
constexpr std::uint64_t GroupSize = 1000;
constexpr std::uint64_t KopecksPerRouble = 100;

void AppendWord(std::string& text, std::string_view word) {
    if (word.empty())
        return;
    if (!text.empty())
        text += ' ';
    text += word;
}

// A group of three digits, 1 to 999, in words.
void AppendGroup(std::string& text, std::uint64_t group, bool feminine) {
    AppendWord(text, Hundreds[group / 100]);
    const std::uint64_t lastTwo = group % 100;
    if (lastTwo >= 10 && lastTwo < 20) {
        AppendWord(text, Teens[lastTwo - 10]);
        return;
    }
    AppendWord(text, Tens[lastTwo / 10]);
    const std::uint64_t unit = lastTwo % 10;
    AppendWord(text, feminine && unit < FeminineUnits.size() ? FeminineUnits[unit] : Units[unit]);
}

// Every word begins with a lower-case Cyrillic letter, two bytes in UTF-8:
// а–п (D0 B0–BF) become А–П (D0 90–9F), р–я (D1 80–8F) become Р–Я (D0 A0–AF).
void CapitaliseFirst(std::string& text) {
    if (text.size() < 2)
        return;
    auto lead = static_cast<unsigned char>(text[0]);
    auto trail = static_cast<unsigned char>(text[1]);
    if (lead == 0xD0 && trail >= 0xB0 && trail <= 0xBF) {
        trail -= 0x20;
    } else if (lead == 0xD1 && trail >= 0x80 && trail <= 0x8F) {
        lead = 0xD0;
        trail += 0x20;
    }
    text[0] = static_cast<char>(lead);
    text[1] = static_cast<char>(trail);
}

} // namespace

std::string AmountInWords(double roubles) {
    if (!(roubles >= 0.0) || !WithinLargestAmount(roubles))
        return {};
    // KopecksOf gives the double nearest a whole number of kopecks below
    // 10^15 < 2^53: off by at most half its ulp (2^-10 below 2^44 roubles),
    // so times 100 and rounded once more it is off by less than 0,2 kopeck,
    // and llround finds the whole number exactly.
    const auto kopecks = static_cast<std::uint64_t>(
        std::llround(KopecksOf(roubles) * static_cast<double>(KopecksPerRouble)));
    const std::uint64_t whole = kopecks / KopecksPerRouble;
    const std::uint64_t cents = kopecks % KopecksPerRouble;

    std::array<std::uint64_t, Scales.size()> groups{};
    std::uint64_t rest = whole;
    for (std::uint64_t& group : groups) {
        group = rest % GroupSize;
        rest /= GroupSize;
    }

    std::string text;
    for (std::size_t i = Scales.size(); i-- > 0;) {
        if (groups[i] == 0)
            continue;
        AppendGroup(text, groups[i], Scales[i].feminine);
        if (i > 0)
            AppendWord(text,
                       Scales[i].forms[static_cast<std::size_t>(calc::CountFormOf(groups[i]))]);
    }
    if (whole == 0)
        AppendWord(text, Zero);
    // The rouble, written always, takes the form of the last group: "одна
    // тысяча рублей".
    AppendWord(text, Scales[0].forms[static_cast<std::size_t>(calc::CountFormOf(whole))]);
    CapitaliseFirst(text);

    text += ' ';
    text += static_cast<char>('0' + cents / 10);
    text += static_cast<char>('0' + cents % 10);
    AppendWord(text, KopeckForms[static_cast<std::size_t>(calc::CountFormOf(cents))]);
    return text;
}

} // namespace estimate
