#include "calc/number_text.h"
#include "calc/pipe.h"
#include "calc/pipe_evaluation.h"
#include "pipe_rows.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

namespace {

using calc_test::inputs;
using calc_test::ReadTable;
using calc_test::RowName;
using calc_test::TableRow;

// The lateral area's box keeps its text where the table says "kept".
std::optional<std::string> LateralArea(const TableRow& row) {
    if (row["lateralArea"] == "kept")
        return std::nullopt;
    return row["lateralArea"];
}

class ComputePipeGives : public testing::TestWithParam<TableRow> {};

TEST_P(ComputePipeGives, BothResultTexts) {
    const TableRow& row = GetParam();
    const calc::PipeResults results = calc::ComputePipe(inputs(row));
    EXPECT_EQ(results.lateralArea, LateralArea(row));
    EXPECT_EQ(results.mass, row["mass"]);
}

// The evaluation behind ComputePipe: its unrounded values, rounded as the
// window rounds them, give the same texts, and it is invalid exactly where
// the texts are empty.
TEST_P(ComputePipeGives, TheSameTextsFromTheEvaluation) {
    const TableRow& row = GetParam();
    const calc::PipeEvaluation evaluation = calc::EvaluatePipe(inputs(row));
    ASSERT_EQ(evaluation.valid(), !row["mass"].empty());
    if (!evaluation.valid())
        return;
    const auto shown = [&](double value) {
        return calc::TextFromNumber(calc::RoundToDecimals(value, row["decimals"]).value());
    };
    EXPECT_EQ(shown(evaluation.mass), row["mass"]);
    if (const std::optional<std::string> lateralArea = LateralArea(row)) {
        EXPECT_EQ(shown(evaluation.lateralArea), *lateralArea);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ComputePipeGives, testing::ValuesIn(ReadTable("pipe_results.tsv")),
                         RowName());

} // namespace
