// The window's core and vemlo-calc, given the same inputs, show the same
// texts: one pipe from options and as JSON; a whole list as CSV shows the
// list's texts.

#include "alloys/alloy_catalogue.h"
#include "calc/number_text.h"
#include "calc/pipe.h"
#include "calc/pipe_evaluation.h"
#include "calc/pipe_fault_text.h"
#include "calc/shape_inputs.h"
#include "command_runner.h"
#include "estimate/formats/csv.h"
#include "estimate/list/position.h"
#include "estimate/list/value_texts.h"

#include <array>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using calc::ShapeKind;
using estimate::csv::Record;

// A pipe as the window takes it: the shape, the texts of its six boxes, and
// the alloy both as the list position the window selects and as the text
// the command is given for it.
struct PipeCase {
    // Serves both as the gtest name suffix and as the text PrintTo shows, so each entry must be
    // unique and a valid test name.
    const char* name;
    ShapeKind shape;
    // Ordered as the calc::PipeInput values, matching the option names in Options: size, height,
    // wall, radius, length, count.
    std::array<const char*, calc::PipeInputCount> inputs;
    // Index into alloys::AlloyCatalogue. Window reads its density, and ListTexts hands it to the
    // position as the chosen alloy.
    std::size_t alloy;
    // Spells the grade of that catalogue entry as a user might: by letters, by number, both in
    // either order, or in lower case. The command must resolve it to the same alloy.
    const char* alloyText;

    // Without this, gtest would print the struct's bytes in failure messages instead of the case's
    // name.
    friend void PrintTo(const PipeCase& pipe, std::ostream* os) { *os << pipe.name; }
};

// The cases reach the edges of the inputs. The solid rod's wall equals half the diameter, and
// another wall exceeds it. One radius exceeds half the height, one count is zero and one length is
// empty. The point-decimal case tests the comma conversion.
const std::vector<PipeCase> Pipes = {
    {"RoundTube", ShapeKind::Round, {"20", "", "2", "", "1000", "1"}, 40, "АД00"},
    {"SolidRod", ShapeKind::Round, {"20", "", "10", "", "1000", "1"}, 0, "1010 (АД00)"},
    {"WallOverHalfTheDiameter", ShapeKind::Round, {"20", "", "10,5", "", "1000", "1"}, 0, "1010"},
    {"SquareTube", ShapeKind::Square, {"40", "x", "2", "3", "6000", "10"}, 32, "1560"},
    {"RectangularWithSharpInnerCorner",
     ShapeKind::Rectangular,
     {"60", "40", "3", "1", "6000", "5"},
     2,
     "1011 (АД0)"},
    {"RadiusOverHalfTheHeight",
     ShapeKind::Rectangular,
     {"60", "40", "3", "20,01", "6000", "5"},
     2,
     "АД0 (1011)"},
    {"GivenAreaByTheLettersOfItsGrade",
     ShapeKind::GivenArea,
     {"150,5", "", "", "", "6000", "2"},
     52,
     "АК4-1ч"},
    {"SameGradeByItsNumber", ShapeKind::GivenArea, {"150,5", "", "", "", "6000", "2"}, 14, "1201"},
    {"AreaInExponentForm",
     ShapeKind::Round,
     {"1000", "", "10", "", "1000000000", "1000"},
     0,
     "АД00"},
    {"NoPipes", ShapeKind::Square, {"40", "", "2", "3", "6000", "0"}, 78, "д16ч"},
    {"PointForAComma", ShapeKind::Round, {"20", "", "2.5", "", "1000", "1"}, 0, "АД00"},
    {"EmptyLength", ShapeKind::Rectangular, {"60", "40", "3", "4", "", "5"}, 2, "1011"},
};

// Every entry of the window's decimals list, and two texts it does not offer.
std::vector<std::string> DecimalsTexts() {
    std::vector<std::string> texts;
    // 0 to 15 inclusive gives 16 entries. With the two extras, each pipe is checked at 18 decimals
    // texts.
    for (int decimals = 0; decimals <= 15; ++decimals)
        texts.push_back(std::to_string(decimals));
    texts.insert(texts.end(), {"-1", ""});
    return texts;
}

// Indexed by the ShapeKind value, so this order must follow the enum's order.
constexpr std::array<const char*, calc::ShapeKindCount> ShapeTexts = {"круглая", "квадратная",
                                                                      "прямоугольная", "площадь"};

// What the window shows: its core's two texts, and why they are empty.
struct WindowTexts {
    std::string lateralArea; // empty for the given-area shape, where the box is hidden
    std::string mass;
    std::string fault;
};

// The texts of the boxes: the command reads a decimal point as the comma,
// which the window's boxes hold.
std::array<std::string, calc::PipeInputCount> BoxTexts(const PipeCase& pipe) {
    std::array<std::string, calc::PipeInputCount> texts;
    for (std::size_t input = 0; input < texts.size(); ++input) {
        texts[input] = pipe.inputs[input];
        // Only the window side is converted. Options passes the raw text, so "2.5" reaches the
        // command unchanged while the window gets "2,5".
        calc::MakeDecimalComma(texts[input]);
    }
    return texts;
}

WindowTexts Window(const PipeCase& pipe, const std::string& decimals) {
    // The window's core sees only the density, never the alloy text.
    calc::PipeInputs inputs{.shape = pipe.shape,
                            .density = alloys::AlloyCatalogue[pipe.alloy].density};
    const std::array<std::string, calc::PipeInputCount> texts = BoxTexts(pipe);
    // Each box text goes to the input at the same enum index, so AllPipeInputs must number its
    // inputs 0 to 5 in array order.
    for (const calc::PipeInput input : calc::AllPipeInputs)
        calc::InputText(inputs, input) = texts[static_cast<std::size_t>(input)];
    inputs.decimals = decimals;
    const calc::PipeResults results = calc::ComputePipe(inputs);
    // value() is called only for shapes that have a lateral area. The fault comes from a separate
    // EvaluatePipe on the same inputs, put into words for the shape.
    return {calc::HasLateralArea(pipe.shape) ? results.lateralArea.value() : "", results.mass,
            std::string(calc::PipeFaultText(calc::EvaluatePipe(inputs).fault, pipe.shape))};
}

// What a list shows of the same pipe: the lateral area in m², and a reason
// that names the input left empty.
WindowTexts ListTexts(const PipeCase& pipe, const std::string& decimals) {
    estimate::Position position;
    position.shape = pipe.shape;
    position.inputs = BoxTexts(pipe);
    position.alloy = pipe.alloy;
    position.decimals = decimals;
    // The list evaluates the position independently of the window. Only its lateral-area text and
    // fault text are taken from here.
    const estimate::PositionValues values = estimate::EvaluatePosition(position);
    // The mass is taken from Window, so the CSV check also requires the list's mass to equal the
    // window's.
    return {estimate::SquareMetresText(values), Window(pipe, decimals).mass,
            estimate::PositionFaultText(position, values)};
}

std::vector<std::string> Options(const PipeCase& pipe, const std::string& decimals) {
    std::vector<std::string> options{"--shape", ShapeTexts[static_cast<std::size_t>(pipe.shape)]};
    constexpr std::array<const char*, calc::PipeInputCount> names = {
        "--size", "--height", "--wall", "--radius", "--length", "--count"};
    for (std::size_t input = 0; input < names.size(); ++input)
        options.insert(options.end(), {names[input], pipe.inputs[input]});
    // An empty decimals text is still passed as its own empty argument after --decimals.
    options.insert(options.end(), {"--alloy", pipe.alloyText, "--decimals", decimals});
    return options;
}

class SameDigitsTest : public testing::TestWithParam<PipeCase> {};

TEST_P(SameDigitsTest, FromOptions) {
    const PipeCase& pipe = GetParam();
    // Runs every decimals text, including "-1" and the empty one, so faults from the decimals are
    // compared too.
    for (const std::string& decimals : DecimalsTexts()) {
        SCOPED_TRACE("decimals «" + decimals + "»");
        const WindowTexts window = Window(pipe, decimals);
        std::string expected;
        // For the given-area shape the command prints no lateral-area line, just as the window
        // hides that box.
        if (calc::HasLateralArea(pipe.shape))
            expected = "S бок, мм.кв.\t" + window.lateralArea + "\n";
        expected += "Масса, кг\t" + window.mass + "\n";

        const cli_test::Outcome outcome = cli_test::Run(Options(pipe, decimals));
        EXPECT_EQ(outcome.out, expected);
        // The command prints its results even when there is a fault. The fault goes to stderr with
        // the program name and sets status 1.
        EXPECT_EQ(outcome.err, window.fault.empty() ? "" : "vemlo-calc: " + window.fault + "\n");
        EXPECT_EQ(outcome.status, window.fault.empty() ? 0 : 1);
    }
}

TEST_P(SameDigitsTest, AsJson) {
    const PipeCase& pipe = GetParam();
    // Only two decimals texts; each const char* is copied into a std::string.
    for (const std::string decimals : {"2", "15"}) {
        const WindowTexts window = Window(pipe, decimals);
        // For the given-area shape the lateral area is JSON null; otherwise it is a quoted string.
        // The error key is always present and empty when there is no fault.
        const std::string lateralArea = calc::HasLateralArea(pipe.shape)
                                            ? "\"" + window.lateralArea + "\""
                                            : std::string("null");
        std::vector<std::string> options = Options(pipe, decimals);
        options.push_back("--json");
        EXPECT_EQ(cli_test::Run(options).out, "{\"error\":\"" + window.fault +
                                                  "\",\"lateralArea\":" + lateralArea +
                                                  ",\"mass\":\"" + window.mass + "\"}\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Pipes, SameDigitsTest, testing::ValuesIn(Pipes),
                         [](const auto& info) { return std::string(info.param.name); });

// Every pipe with every decimals text, as the rows of one list.
TEST(SameDigits, AsCsvRows) {
    const Record header{"Позиция", "Форма", "Размер",     "Высота", "Стенка",
                        "Радиус",  "Длина", "Количество", "Сплав",  "Знаков"};
    std::string input;
    estimate::csv::AppendRecord(input, header);
    std::vector<WindowTexts> expected;
    for (const PipeCase& pipe : Pipes) {
        for (const std::string& decimals : DecimalsTexts()) {
            // Ten fields per row: name, shape, the six raw inputs, alloy text and decimals. These
            // match the ten header columns.
            Record row{pipe.name, ShapeTexts[static_cast<std::size_t>(pipe.shape)]};
            row.insert(row.end(), pipe.inputs.begin(), pipe.inputs.end());
            row.insert(row.end(), {pipe.alloyText, decimals});
            estimate::csv::AppendRecord(input, row);
            expected.push_back(ListTexts(pipe, decimals));
        }
    }

    // With no options, the command reads the CSV list from standard input. Status 1 is expected
    // because several rows carry faults.
    const cli_test::Outcome outcome = cli_test::Run({}, input);
    EXPECT_EQ(outcome.status, 1);
    estimate::csv::Reader reader = estimate::csv::ReaderOf(outcome.out);
    Record record;
    ASSERT_TRUE(reader.next(record));
    Record outputHeader = header;
    // The command appends six result columns, giving the 16 fields checked per row below.
    outputHeader.insert(outputHeader.end(), {"Длина всего, м", "S бок, м²", "Масса, кг",
                                             "Масса 1 м, кг", "Метров в тонне", "Ошибка"});
    EXPECT_EQ(record, outputHeader);

    std::string expectedErrors;
    for (std::size_t row = 0; row < expected.size(); ++row) {
        ASSERT_TRUE(reader.next(record));
        ASSERT_EQ(record.size(), 16u);
        // Columns 11, 12 and 15 are "S бок, м²", "Масса, кг" and "Ошибка".
        EXPECT_EQ(record[11], expected[row].lateralArea) << "row " << row;
        EXPECT_EQ(record[12], expected[row].mass) << "row " << row;
        EXPECT_EQ(record[15], expected[row].fault) << "row " << row;
        if (!expected[row].fault.empty()) {
            expectedErrors += "vemlo-calc: (стандартный ввод):" + std::to_string(row + 2) + ": " +
                              expected[row].fault + "\n";
        }
    }
    // No records beyond the expected ones.
    EXPECT_FALSE(reader.next(record));
    EXPECT_EQ(outcome.err, expectedErrors);
}

} // namespace
