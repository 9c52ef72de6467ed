/*
 * Checks the alloy catalogue against itself. Each density text must parse to the stored density
 * and print back unchanged, no two list texts may repeat, chosen entries must stay at fixed
 * positions, and exactly two list texts may hold the Latin pair.
 */
#include "alloys/alloy_catalogue.h"
#include "calc/number_text.h"

#include <gtest/gtest.h>
#include <ostream>
#include <set>
#include <string>

namespace {

using alloys::AlloyCatalogue;

TEST(AlloyCatalogue, EveryDensityIsWhatItsTextReads) {
    for (const auto& alloy : AlloyCatalogue) {
        const auto value = calc::NumberFromText(alloy.densityText);
        ASSERT_TRUE(value.has_value()) << alloy.listText;
        // Exact equality: the parsed text and the stored density must be the same double, not
        // merely close.
        EXPECT_EQ(*value, alloy.density) << alloy.listText;
        // The alloy label shows the density through the same conversion.
        EXPECT_EQ(calc::TextFromNumber(alloy.density), alloy.densityText) << alloy.listText;
    }
}

TEST(AlloyCatalogue, ListTextsAreDistinct) {
    // insert's second is false for a text already seen, so each duplicate fails once with its
    // text.
    std::set<std::string_view> texts;
    for (const auto& alloy : AlloyCatalogue)
        EXPECT_TRUE(texts.insert(alloy.listText).second) << alloy.listText;
}

struct Entry {
    std::size_t position;
    const char* listText;
    double density;

    // Only the position is printed, so a failing case is named by where it sits in the catalogue.
    friend void PrintTo(const Entry& entry, std::ostream* os) { *os << entry.position; }
};

class AlloyCatalogueHolds : public testing::TestWithParam<Entry> {};

// The settings file stores positions, so every entry must stay where it is.
TEST_P(AlloyCatalogueHolds, EntryAtItsPosition) {
    const Entry& entry = GetParam();
    EXPECT_EQ(AlloyCatalogue[entry.position].listText, entry.listText);
    EXPECT_EQ(AlloyCatalogue[entry.position].density, entry.density);
}

// The name generator gives each case a name such as Position32, after the position it checks.
INSTANTIATE_TEST_SUITE_P(
    Positions, AlloyCatalogueHolds,
    testing::Values(
        Entry{0, "1010 (АД00)", 2.7}, Entry{14, "1201 (АК4-1ч)", 2.85},
        Entry{25, "1505 (АМг0,5)", 2.7}, Entry{26, "1510 (\x41\x4dг1)", 2.69}, // Latin A and M
        Entry{32, "1560 (АМг6)", 2.64}, Entry{36, "\x41\x4dг1 (1510)", 2.69},  // Latin A and M
        Entry{37, "АВ (1340)", 2.7}, Entry{52, "АК4-1ч (1201)", 2.8}, Entry{58, "АМг2,5", 2.68},
        Entry{69, "В93пч", 2.84}, Entry{78, "Д16ч", 2.78}, Entry{81, "ММ (1403)", 2.72}),
    [](const auto& info) { return "Position" + std::to_string(info.param.position); });

TEST(AlloyCatalogue, OnlyTwoEntriesSpellTheGradeWithLatinLetters) {
    int latin = 0;
    for (const auto& alloy : AlloyCatalogue)
        latin += alloy.listText.find("AM") != std::string_view::npos;
    EXPECT_EQ(latin, 2);
}

} // namespace
