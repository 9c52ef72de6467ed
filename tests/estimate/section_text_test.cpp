/*
 * Checks the section texts of a Position. SectionText writes the table's description with a shape
 * sign (Ø, □, ▭, F … мм²) and only the dimensions that shape reads. SectionEditText writes the
 * bare numbers joined by × for the editor. SetSectionFromEditText reads such text back into the
 * first four inputs in the shape's order. Each text must read back to the same description, and
 * ShapeFromSectionText must recognise a shape from its leading sign.
 */
#include "estimate/list/section_text.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

using calc::ShapeKind;
using estimate::Position;

// Sets only inputs 0 to 3 (size, height, wall, radius); length and count stay at their defaults,
// which none of these texts read.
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

// Reading the edit text back must rebuild the description, so the writer and the reader must agree
// on field order and separators.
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
    // Every field starts as "1", so a field the shape does not read keeps it: a round reads only
    // size and wall, leaving height and radius at "1".
    Position position = Section(GetParam().shape, {"1", "1", "1", "1"});
    estimate::SetSectionFromEditText(position, GetParam().typed);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(position.inputs[i], GetParam().dimensions[i]) << "dimension " << i;
}

// Separators may be ×, Latin x, Cyrillic х or *, with blanks and an "R" before the radius. Too few
// parts empty the shape's remaining fields, surplus parts stay joined in the last one, and letters
// are kept so the fault text can name them.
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

    friend void PrintTo(const RoundTripCase& row, std::ostream* os) { *os << row.name; }
};

class SectionRoundTripTest : public testing::TestWithParam<RoundTripCase> {};

TEST_P(SectionRoundTripTest, ReaderTakesWhatTheWriterWrites) {
    const Position& written = GetParam().position;
    for (const std::string& text :
         {estimate::SectionText(written), estimate::SectionEditText(written)}) {
        // "?" in every field shows any field the reader leaves untouched; neither text writes the
        // fields a shape does not read, so their "?" never reaches the comparison.
        Position read = Section(written.shape, {"?", "?", "?", "?"});
        estimate::SetSectionFromEditText(read, text);
        EXPECT_EQ(estimate::SectionText(read), estimate::SectionText(written)) << text;
        EXPECT_EQ(estimate::SectionEditText(read), estimate::SectionEditText(written)) << text;
    }
}

// Empty fields, exponent forms and explicit signs must survive both texts unchanged, e.g. "1E+3"
// stays as typed rather than becoming 1000.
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
        RoundTripCase{"Exponents", Section(ShapeKind::Round, {"1E+3", "", "1,5E-01", ""})},
        RoundTripCase{"Signs", Section(ShapeKind::Square, {"-40", "", "+2", "0"})}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace points {

// A decimal point is the comma: "25.4×1.5" is Ø25,4×1,5, never Ø254×15.
TEST(SetSectionFromEditText, ReadsADecimalPointAsTheComma) {
    // A point anywhere in the typed text is taken as the decimal comma.
    Position round = Section(ShapeKind::Round, {"", "", "", ""});
    estimate::SetSectionFromEditText(round, "25.4×1.5");
    EXPECT_EQ(estimate::SectionText(round), "Ø25,4×1,5");
    // ShapeFromSectionText skips leading blanks and reads the sign; bare numbers without a sign
    // give no shape.
    EXPECT_EQ(estimate::ShapeFromSectionText(" □40×2 R3"), ShapeKind::Square);
    EXPECT_EQ(estimate::ShapeFromSectionText("F 113,1 мм²"), ShapeKind::GivenArea);
    EXPECT_EQ(estimate::ShapeFromSectionText("40×2"), std::nullopt);
}

} // namespace points
