#include "calc/key_filter.h"

#include <gtest/gtest.h>

namespace {

struct TypedCase {
    calc::PipeInput input;
    char16_t typed;
    char16_t inserted; // 0: the keystroke is cancelled
};

// Each box's own set, as the window and the page take it from AllowedCharacters.
constexpr TypedCase TypedCases[] = {
    // A point is the comma wherever a comma passes: all four dimensions.
    {calc::PipeInput::MainDimension, u'.', u','},
    {calc::PipeInput::Height, u'.', u','},
    {calc::PipeInput::Wall, u'.', u','},
    {calc::PipeInput::CornerRadius, u'.', u','},
    // The length and the count take neither.
    {calc::PipeInput::Length, u'.', 0},
    {calc::PipeInput::Length, u',', 0},
    {calc::PipeInput::Count, u'.', 0},
    {calc::PipeInput::Count, u',', 0},
    // Everything else is as KeyFilter judges it, unchanged.
    {calc::PipeInput::MainDimension, u',', u','},
    {calc::PipeInput::MainDimension, u'0', u'0'},
    {calc::PipeInput::Wall, 8, 8},
    {calc::PipeInput::Wall, u'-', 0},
    {calc::PipeInput::Wall, u'ю', 0}, // the point's key under the Russian layout
    {calc::PipeInput::Wall, u'e', 0},
    {calc::PipeInput::Length, u'9', u'9'},
    {calc::PipeInput::Count, 8, 8},
};

TEST(TypedCode, MapsThePointToTheCommaOnlyWhereTheCommaPasses) {
    for (const TypedCase& c : TypedCases) {
        SCOPED_TRACE(testing::Message() << "input " << static_cast<int>(c.input) << ", code "
                                        << static_cast<int>(c.typed));
        EXPECT_EQ(calc::TypedCode(c.typed, calc::AllowedCharacters(c.input)), c.inserted);
    }
}

TEST(TypedCode, ResultBoxesTakeNothingButBackspace) {
    for (const char16_t typed : {u'.', u',', u'5'})
        EXPECT_EQ(calc::TypedCode(typed, calc::ResultCharacters), 0) << static_cast<int>(typed);
    EXPECT_EQ(calc::TypedCode(8, calc::ResultCharacters), 8);
}

// A refused key says why, or a point typed into a whole number vanishes
// and leaves "6000.5" as 60005 unnoticed.
TEST(RefusedKeyText, SaysWhyAKeyDidNothing) {
    EXPECT_EQ(calc::RefusedKeyText(calc::PipeInput::Length, u'.'),
              "Длина — целое число миллиметров, без запятой");
    EXPECT_EQ(calc::RefusedKeyText(calc::PipeInput::Count, u','),
              "Количество труб — целое число, без запятой");
    EXPECT_EQ(calc::RefusedKeyText(calc::PipeInput::MainDimension, u'x'),
              "В размеры вводятся цифры и запятая");
    EXPECT_EQ(calc::RefusedKeyText(calc::PipeInput::MainDimension, u'.'), "");
    EXPECT_EQ(calc::RefusedKeyText(calc::PipeInput::Length, u'7'), "");
}

} // namespace
