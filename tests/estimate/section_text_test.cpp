#include "estimate/section_text.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

using calc::ShapeKind;

struct SectionCase {
    const char* name;
    std::optional<ShapeKind> shape;
    std::array<std::string, calc::PipeInputCount> inputs;
    std::string text;

    friend void PrintTo(const SectionCase& row, std::ostream* os) { *os << row.name; }
};

class SectionTextTest : public testing::TestWithParam<SectionCase> {};

TEST_P(SectionTextTest, ShowsTheSizesAsTyped) {
    estimate::Position position;
    position.shape = GetParam().shape;
    position.inputs = GetParam().inputs;
    EXPECT_EQ(estimate::SectionText(position), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, SectionTextTest,
    testing::Values(
        // The height and radius boxes keep texts a round tube does not read.
        SectionCase{"Round", ShapeKind::Round, {"20", "7", "2", "9", "1000", "1"}, "Ø20×2"},
        SectionCase{"Square", ShapeKind::Square, {"40", "", "2", "3", "6000", "10"}, "□40×2 R3"},
        SectionCase{
            "Rectangular", ShapeKind::Rectangular, {"60", "40", "3", "1", "", ""}, "▭60×40×3 R1"},
        SectionCase{
            "GivenArea", ShapeKind::GivenArea, {"113,1", "", "5", "", "", ""}, "F 113,1 мм²"},
        SectionCase{"EmptySizesAsked", ShapeKind::Square, {"", "", "2,5", "", "", ""}, "□?×2,5 R?"},
        SectionCase{"NoShape", std::nullopt, {"20", "", "2", "", "", ""}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
