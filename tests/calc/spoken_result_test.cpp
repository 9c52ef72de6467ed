#include "calc/spoken_result.h"

#include <gtest/gtest.h>

namespace {

// A screen reader hears each value with its name and unit, not bare digits.
TEST(SpokenResult, NamesEachValueWithItsUnit) {
    EXPECT_EQ(calc::SpokenResult("62831,85", "0,31"),
              "Масса 0,31 кг, боковая поверхность 62831,85 мм²");
    EXPECT_EQ(calc::SpokenResult("", "1,2"), "Масса 1,2 кг");
    EXPECT_EQ(calc::SpokenResult("62831,85", ""), "");
}

} // namespace
