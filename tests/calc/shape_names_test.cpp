/*
 * Checks the two ways text names a calc::ShapeKind. ShapeFromName takes the exact Russian name
 * from ShapeName or the single digit of the shape's enum value, and ShapeFromEnglishName takes
 * English names in any letter case. Anything else gives std::nullopt, including leading blanks, a
 * capitalised Russian name, padded or out-of-range digits and partial or extended words.
 */
#include "calc/shape_names.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using calc::ShapeKind;

constexpr ShapeKind Shapes[] = {ShapeKind::Round, ShapeKind::Square, ShapeKind::Rectangular,
                                ShapeKind::GivenArea};

TEST(ShapeNames, EachNameAndNumberGivesItsShapeBack) {
    for (const ShapeKind shape : Shapes) {
        // The digit is '0' plus the enum value, so Round gives "0" and GivenArea gives "3".
        const std::string number(1, static_cast<char>('0' + static_cast<int>(shape)));
        EXPECT_EQ(calc::ShapeFromName(calc::ShapeName(shape)), shape);
        EXPECT_EQ(calc::ShapeFromName(number), shape);
    }
}

// Folding is the callers' choice: a name here must be written exactly so.
TEST(ShapeNames, OnlyTheExactRussianNamesAndTheFourNumbersNameAShape) {
    // "4" is one past the last shape, and "01" is a right digit with padding.
    for (const std::string_view text : {"Круглая", " круглая", "4", "01", "", "round", "овальная"})
        EXPECT_EQ(calc::ShapeFromName(text), std::nullopt) << text;
}

TEST(ShapeNames, EnglishNamesMatchInAnyCaseButNotWithBlanks) {
    EXPECT_EQ(calc::ShapeFromEnglishName("round"), ShapeKind::Round);
    EXPECT_EQ(calc::ShapeFromEnglishName("SQUARE"), ShapeKind::Square);
    EXPECT_EQ(calc::ShapeFromEnglishName("Rectangular"), ShapeKind::Rectangular);
    EXPECT_EQ(calc::ShapeFromEnglishName("area"), ShapeKind::GivenArea);
    for (const std::string_view text : {" round", "roun", "areas", "круглая", "0"})
        EXPECT_EQ(calc::ShapeFromEnglishName(text), std::nullopt) << text;
}

} // namespace
