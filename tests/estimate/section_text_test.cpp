#include "estimate/section_text.h"
#include "text/utf8.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

using calc::ShapeKind;
using estimate::Position;

Position Section(std::optional<ShapeKind> shape, std::array<std::string, 4> dimensions) {
    Position position;
    position.shape = shape;
    for (std::size_t i = 0; i < dimensions.size(); ++i)
        position.inputs[i] = dimensions[i];
    return position;
}

struct SectionCase {
    const char* name;
    Position position;
    std::string text;
    std::string editText;

    friend void PrintTo(const SectionCase& row, std::ostream* os) { *os << row.name; }
};

class SectionTextTest : public testing::TestWithParam<SectionCase> {};

TEST_P(SectionTextTest, DescribesTheTypedDimensions) {
    EXPECT_EQ(estimate::SectionText(GetParam().position), GetParam().text);
    EXPECT_EQ(estimate::SectionEditText(GetParam().position), GetParam().editText);

    // The edit text, taken back, gives the same dimensions.
    Position edited = GetParam().position;
    estimate::SetSectionFromEditText(edited, GetParam().editText);
    EXPECT_EQ(estimate::SectionText(edited), GetParam().text);
}

// Height and radius texts that a shape does not read are not shown.
INSTANTIATE_TEST_SUITE_P(
    Shapes, SectionTextTest,
    testing::Values(
        SectionCase{"Round", Section(ShapeKind::Round, {"20", "99", "2", "5"}), "Ø20×2", "20×2"},
        SectionCase{"Square", Section(ShapeKind::Square, {"40", "", "2", "3"}), "□40×2 R3",
                    "40×2×3"},
        SectionCase{"SquareWithoutRadius", Section(ShapeKind::Square, {"40", "", "2", ""}), "□40×2",
                    "40×2×"},
        SectionCase{"Rectangular", Section(ShapeKind::Rectangular, {"60", "40", "3", "1"}),
                    "▭60×40×3 R1", "60×40×3×1"},
        SectionCase{"GivenArea", Section(ShapeKind::GivenArea, {"113,1", "", "7", ""}),
                    "F 113,1 мм²", "113,1"},
        SectionCase{"Fractions", Section(ShapeKind::Round, {"20,5", "", "1,25", ""}), "Ø20,5×1,25",
                    "20,5×1,25"},
        SectionCase{"NoShape", Section(std::nullopt, {"20", "", "2", ""}), "", "20×2"}),
    [](const auto& info) { return std::string(info.param.name); });

struct EditCase {
    const char* name;
    ShapeKind shape;
    std::string typed;
    std::array<std::string, 4> dimensions; // size, height, wall, radius

    friend void PrintTo(const EditCase& row, std::ostream* os) { *os << row.name; }
};

class SectionEditTest : public testing::TestWithParam<EditCase> {};

TEST_P(SectionEditTest, FillsTheShapesDimensionsInOrder) {
    Position position = Section(GetParam().shape, {"1", "1", "1", "1"});
    estimate::SetSectionFromEditText(position, GetParam().typed);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(position.inputs[i], GetParam().dimensions[i]) << "dimension " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SectionEditTest,
    testing::Values(
        EditCase{"LatinX", ShapeKind::Round, "20x2", {"20", "1", "2", "1"}},
        EditCase{"CyrillicXAndBlanks", ShapeKind::Square, " 40 х 2  R3 ", {"40", "1", "2", "3"}},
        EditCase{
            "TheDescriptionItself", ShapeKind::Rectangular, "▭60×40×3 R1", {"60", "40", "3", "1"}},
        EditCase{"Asterisk", ShapeKind::Round, "20*2", {"20", "1", "2", "1"}},
        EditCase{"TooFewEmptiesTheRest", ShapeKind::Rectangular, "60×40", {"60", "40", "", ""}},
        EditCase{"TooManyStayInTheLast", ShapeKind::Round, "20×2×5", {"20", "1", "2×5", "1"}},
        EditCase{"LettersStayForTheReason", ShapeKind::Round, "20×2мм", {"20", "1", "2мм", "1"}},
        EditCase{"Nothing", ShapeKind::GivenArea, "", {"", "1", "1", "1"}}),
    [](const auto& info) { return std::string(info.param.name); });

// What the table shows, and what the editor offers, both read back as the
// dimensions they came from, and the editor lets every one of their
// characters through.
struct RoundTripCase {
    const char* name;
    Position position;
    bool typeable = true; // only digits and commas, as the window's boxes take them

    friend void PrintTo(const RoundTripCase& row, std::ostream* os) { *os << row.name; }
};

class SectionRoundTripTest : public testing::TestWithParam<RoundTripCase> {};

TEST_P(SectionRoundTripTest, ReaderTakesWhatTheWriterWrites) {
    const Position& written = GetParam().position;
    const std::u16string allowed = estimate::SectionEditCharacters();
    for (const std::string& text :
         {estimate::SectionText(written), estimate::SectionEditText(written)}) {
        Position read = Section(written.shape, {"?", "?", "?", "?"});
        estimate::SetSectionFromEditText(read, text);
        EXPECT_EQ(estimate::SectionText(read), estimate::SectionText(written)) << text;
        EXPECT_EQ(estimate::SectionEditText(read), estimate::SectionEditText(written)) << text;
        for (std::string_view rest = text; GetParam().typeable && !rest.empty();) {
            const text::DecodedCodePoint character = text::DecodeUtf8(rest);
            EXPECT_NE(allowed.find(static_cast<char16_t>(character.codePoint)),
                      std::u16string::npos)
                << text << " at " << text.size() - rest.size();
            rest.remove_prefix(character.size);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, SectionRoundTripTest,
    testing::Values(
        RoundTripCase{"Round", Section(ShapeKind::Round, {"20", "", "2", ""})},
        RoundTripCase{"RoundWithoutWall", Section(ShapeKind::Round, {"20", "", "", ""})},
        RoundTripCase{"RoundWithoutDiameter", Section(ShapeKind::Round, {"", "", "2", ""})},
        RoundTripCase{"Square", Section(ShapeKind::Square, {"40", "", "2", "3"})},
        RoundTripCase{"SquareWithoutRadius", Section(ShapeKind::Square, {"40", "", "2", ""})},
        RoundTripCase{"SquareRadiusOnly", Section(ShapeKind::Square, {"", "", "", "3"})},
        RoundTripCase{"Rectangular", Section(ShapeKind::Rectangular, {"60", "40", "3", "1"})},
        RoundTripCase{"RectangularWithoutHeight",
                      Section(ShapeKind::Rectangular, {"60", "", "3", "1"})},
        RoundTripCase{"RectangularEmpty", Section(ShapeKind::Rectangular, {"", "", "", ""})},
        RoundTripCase{"GivenArea", Section(ShapeKind::GivenArea, {"113,1", "", "", ""})},
        RoundTripCase{"GivenAreaEmpty", Section(ShapeKind::GivenArea, {"", "", "", ""})},
        RoundTripCase{"Exponents", Section(ShapeKind::Round, {"1E+3", "", "1,5E-01", ""}), false},
        RoundTripCase{"Signs", Section(ShapeKind::Square, {"-40", "", "+2", "0"}), false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
