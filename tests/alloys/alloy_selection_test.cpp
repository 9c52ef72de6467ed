/*
 * Checks that alloys::SelectAlloy turns a list position, the list item's text and the density
 * already held into a density and a caption, with one parameterised row per case. Each Case row
 * goes through the single TEST_P, and its name labels it in listings through PrintTo and names the
 * instantiated test. Positions inside the catalogue give that entry's density whatever was held
 * before. Positions -1 and 82 keep the held density, and the caption is built either way from the
 * item text and the density written with a decimal comma.
 */
#include "alloys/alloy_selection.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

struct Case {
    const char* name;
    int position;
    std::string itemText;
    double currentDensity;
    double density;
    std::string caption;

    // Names the row in test listings instead of dumping its bytes.
    friend void PrintTo(const Case& row, std::ostream* os) { *os << row.name; }
};

class SelectAlloyGives : public testing::TestWithParam<Case> {};

TEST_P(SelectAlloyGives, DensityAndCaption) {
    const Case& row = GetParam();
    const alloys::AlloySelection selection =
        alloys::SelectAlloy(row.position, row.itemText, row.currentDensity);
    // The doubles are compared exactly, so the density must come back as the very value written in
    // the row, e.g. 2.64 at position 32.
    EXPECT_EQ(selection.density, row.density);
    EXPECT_EQ(selection.caption, row.caption);
}

INSTANTIATE_TEST_SUITE_P(
    Selections, SelectAlloyGives,
    testing::Values(Case{"First", 0, "1010 (АД00)", 0.0, 2.7, "Сплав 1010 (АД00), P=2,7"},
                    Case{"Last", 81, "ММ (1403)", 2.7, 2.72, "Сплав ММ (1403), P=2,72"},
                    Case{"TwoDecimals", 32, "1560 (АМг6)", 0.0, 2.64, "Сплав 1560 (АМг6), P=2,64"},
                    Case{"CommaInTheItemText", 25, "1505 (АМг0,5)", 0.0, 2.7,
                         "Сплав 1505 (АМг0,5), P=2,7"},
                    Case{"OneGradeUnderItsNumber", 14, "1201 (АК4-1ч)", 0.0, 2.85,
                         "Сплав 1201 (АК4-1ч), P=2,85"},
                    Case{"OneGradeUnderItsLetters", 52, "АК4-1ч (1201)", 0.0, 2.8,
                         "Сплав АК4-1ч (1201), P=2,8"},
                    // Outside the catalogue the density stays and the caption is still built.
                    Case{"NothingEverSelected", -1, "", 0.0, 0.0, "Сплав , P=0"},
                    Case{"NothingSelectedAnyMore", -1, "", 2.64, 2.64, "Сплав , P=2,64"},
                    Case{"PastTheEnd", 82, "", 2.71, 2.71, "Сплав , P=2,71"}),
    [](const auto& info) { return info.param.name; });

} // namespace
