/*
 * Checks how FindAlloy maps a user's text to a catalogue position, or to nothing. The cases cover
 * whole list texts, single designations, case, blanks, Latin lookalikes and unknown, partial,
 * empty or malformed text. It also checks that AlloyDesignations splits a list text into its first
 * and second designation.
 */
#include "alloys/alloy_catalogue.h"
#include "alloys/alloy_lookup.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

namespace {

struct LookupCase {
    const char* name;
    const char* text;
    std::optional<std::size_t> position;

    // Cases print and are named by their name field, not their text.
    friend void PrintTo(const LookupCase& row, std::ostream* os) { *os << row.name; }
};

class FindAlloyTest : public testing::TestWithParam<LookupCase> {};

TEST_P(FindAlloyTest, NamesTheEntry) {
    // A position of nullopt means the text names no entry.
    EXPECT_EQ(alloys::FindAlloy(GetParam().text), GetParam().position);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FindAlloyTest,
    testing::Values(
        LookupCase{"ListText", "1560 (АМг6)", 32},
        LookupCase{"NumericDesignationListedFirst", "1560", 32},
        LookupCase{"LetterDesignationListedFirst", "АМг6", 64},
        LookupCase{"TwoDensitiesOfOneGradeByNumber", "1201", 14},
        LookupCase{"TwoDensitiesOfOneGradeByLetters", "АК4-1ч", 52},
        LookupCase{"AnyCase", "амг6", 64}, LookupCase{"LatinLookalikesMatchCyrillic", "AMг6", 64},
        LookupCase{"CyrillicMatchesTheCatalogueLatin", "АМг1 (1510)", 36},
        LookupCase{"LatinInTheCatalogueByNumber", "1510", 26},
        LookupCase{"BlanksAround", "  Д16 ", 77}, LookupCase{"SingleDesignation", "АД000", 41},
        LookupCase{"LowerCaseSuffix", "Д16Ч", 78}, LookupCase{"UnknownGrade", "АМг7", std::nullopt},
        LookupCase{"PartOfADesignation", "АМг", std::nullopt},
        LookupCase{"Empty", "", std::nullopt},
        LookupCase{"NotUtf8", "\xc0\xcc\xe3\x36", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Every entry is found by its own list text, and the other listing of a
// grade names it back by its first designation.
TEST(FindAlloy, EveryListTextAndFirstDesignationFindsItsEntry) {
    // Runs over all AlloyCount entries, so a new entry is checked without a new case.
    for (std::size_t i = 0; i < alloys::AlloyCount; ++i) {
        EXPECT_EQ(alloys::FindAlloy(alloys::AlloyCatalogue[i].listText), i);
        EXPECT_EQ(alloys::FindAlloy(alloys::AlloyDesignations(i).first), i)
            << alloys::AlloyCatalogue[i].listText;
    }
}

TEST(AlloyDesignations, SplitTheListText) {
    EXPECT_EQ(alloys::AlloyDesignations(32).first, "1560");
    EXPECT_EQ(alloys::AlloyDesignations(32).second, "АМг6");
    EXPECT_EQ(alloys::AlloyDesignations(25).second, "АМг0,5");
    EXPECT_EQ(alloys::AlloyDesignations(6).first, "1105");
    // Entry 6 has a single designation, so its second is empty.
    EXPECT_EQ(alloys::AlloyDesignations(6).second, "");
}

} // namespace
