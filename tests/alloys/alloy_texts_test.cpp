#include "alloys/alloy_texts.h"

#include <gtest/gtest.h>

namespace {

constexpr std::size_t Amg6 = 32; // 1560 (АМг6), 2,64 g/cm³

TEST(AlloyTexts, NameTheAlloyAndItsDensityBesideAMass) {
    EXPECT_EQ(alloys::ResultAlloyText(Amg6), "Сплав 1560 (АМг6), плотность 2,64 г/см³");
    EXPECT_EQ(alloys::AlloyOptionText(Amg6), "1560 (АМг6) — 2,64 г/см³");
}

// A mass whose alloy a search hid must say so; a search that hides nothing
// says nothing.
TEST(AlloyTexts, SaySearchHidesTheSelectedAlloy) {
    EXPECT_EQ(alloys::AlloySearchText("амг", true, std::nullopt), "");
    EXPECT_EQ(alloys::AlloySearchText("д16", true, Amg6),
              "Поиск скрыл выбранный сплав 1560 (АМг6): масса считается по нему");
    EXPECT_EQ(alloys::AlloySearchText("xyz", false, Amg6),
              "Ни один сплав не подходит к «xyz»; масса считается по сплаву 1560 (АМг6)");
    EXPECT_EQ(alloys::AlloySearchText("xyz", false, std::nullopt),
              "Ни один сплав не подходит к «xyz»");
}

} // namespace
