// The command line of vemlo-calc: what it refuses, its help, its manual page,
// the alloy list, and what it leaves alone.

#include "calc/count_text.h"
#include "command_runner.h"
#include "cutting/cut_plan.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

// One refused command line: its arguments and the message expected after the program-name prefix.
struct UsageCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string message; // the first line on standard error, after "vemlo-calc: "

    // gtest shows parameters when it names and reports a case; this prints the case's name in
    // place of its fields.
    friend void PrintTo(const UsageCase& row, std::ostream* os) { *os << row.name; }
};

class UsageErrorTest : public testing::TestWithParam<UsageCase> {};

// A refused command line exits with 2 and writes nothing on standard output; standard error is
// compared whole, so any line besides the message and the help hint fails the case.
TEST_P(UsageErrorTest, IsRefusedWithNothingOnStandardOutput) {
    const cli_test::Outcome outcome = cli_test::Run(GetParam().arguments);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "vemlo-calc: " + GetParam().message + "\nСправка: vemlo-calc --help\n");
}

// The name generator gives each instantiation its case's name. WorkbookWithoutAName passes an
// empty string as the file name, which is a different thing from leaving the option without a
// value.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, UsageErrorTest,
    testing::Values(
        UsageCase{"UnknownOption",
                  {"--diameter", "20", "--colour", "red"},
                  "неизвестный параметр «--colour»"},
        UsageCase{"UnknownShape",
                  {"--shape", "овальная"},
                  "--shape: неизвестная форма сечения «овальная»"},
        UsageCase{"UnknownAlloy",
                  {"--diameter", "20", "--alloy", "Сталь 20"},
                  "--alloy: неизвестный сплав «Сталь 20» (список: vemlo-calc --alloys)"},
        UsageCase{"NoShape",
                  {"--size", "20", "--wall", "2"},
                  "не задана форма сечения: нужен --shape или один из --diameter, --side, "
                  "--width, --area"},
        UsageCase{"TwoNamesOfTheSize",
                  {"--diameter", "20", "--side", "20"},
                  "размер задан дважды: --diameter и --side"},
        UsageCase{"SizeNamingAnotherShape",
                  {"--shape", "квадратная", "--diameter", "20"},
                  "--diameter задаёт форму «круглая», а --shape — «квадратная»"},
        UsageCase{"FilesWithOnePipe",
                  {"list.csv", "--diameter", "20"},
                  "файлы и параметры одной трубы не совмещаются"},
        UsageCase{"MassWithCount",
                  {"--diameter", "20", "--mass", "10", "--count", "3"},
                  "--mass и --count не совмещаются: число труб следует из массы"},
        UsageCase{"AlloysWithMore",
                  {"--alloys", "--json"},
                  "--alloys не совмещается с другими параметрами и файлами"},
        UsageCase{"WorkbookWithoutAName", {"--xlsx", ""}, "--xlsx: не задано имя файла книги"},
        UsageCase{"WorkbookOfOnePipe",
                  {"--xlsx", "a.xlsx", "--diameter", "20"},
                  "--xlsx записывает список: параметры одной трубы не совмещаются"},
        UsageCase{"WorkbookAndJson",
                  {"--xlsx", "a.xlsx", "--cut", "--json"},
                  "--json и --xlsx не совмещаются: ответ — либо JSON, либо книга"}),
    [](const auto& info) { return std::string(info.param.name); });

// Three spellings of one pipe must print the same bytes: long options with the shape taken from
// --diameter, short options with an English shape name, and --name=value with the shape given by
// number. The area 62831,85 is π·20·1000 mm² rounded to two places. The mass 0,31 is π·18·2·1000
// mm³ at 2,7 g/cm³, that is 305 g.
TEST(OnePipe, TakesTheShapeFromTheNameOfItsSizeAndEnglishNames) {
    const std::string expected = "S бок, мм.кв.\t62831,85\nМасса, кг\t0,31\n";
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"--diameter", "20", "-t", "2", "-L", "1000", "-N", "1", "-a", "1010", "-d", "2"},
             {"-s", "round", "-D", "20", "-t", "2", "-L", "1000", "-N", "1", "-a", "1010", "-d",
              "2"},
             {"--shape=0", "--size=20", "--wall=2", "--length=1000", "--count=1", "--alloy=1010",
              "--decimals=2"}}) {
        const cli_test::Outcome outcome = cli_test::Run(arguments);
        EXPECT_EQ(outcome.out, expected);
        EXPECT_EQ(outcome.status, 0);
    }
}

// The mass line is still printed, with an empty value, and the reason goes to standard error. The
// status is 1, the calculation's fault, not the 2 of a refused command line. The area is given
// with a decimal comma.
TEST(OnePipe, WithoutAnAlloyHasNoMass) {
    const cli_test::Outcome outcome =
        cli_test::Run({"--area", "150,5", "--length", "6000", "--count", "2"});
    EXPECT_EQ(outcome.out, "Масса, кг\t\n");
    EXPECT_EQ(outcome.err, "vemlo-calc: Не выбран сплав\n");
    EXPECT_EQ(outcome.status, 1);
}

// A negative dimension is refused for what it is, not for the wall it
// then seems to be thicker than, and gives no negative mass.
TEST(OnePipe, NegativeDimensionIsNoPipe) {
    // Searching the whole output for '-' shows that no negative number was printed anywhere, not
    // only in the mass.
    for (const auto& [arguments, why] :
         std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"--area", "-100", "--length", "1000", "--count", "1", "--alloy", "1010"},
              "Площадь сечения не может быть отрицательной"},
             {{"--diameter", "-20", "--wall", "2", "--length", "1000", "--count", "1", "--alloy",
               "1010"},
              "Диаметр не может быть отрицательным"},
             {{"--diameter", "20", "--wall", "-2", "--length", "1000", "--count", "1", "--alloy",
               "1010"},
              "Стенка не может быть отрицательной"}}) {
        const cli_test::Outcome outcome = cli_test::Run(arguments);
        EXPECT_EQ(outcome.err, "vemlo-calc: " + why + "\n");
        // The search covers the whole of standard output, so a negative area or a negative mass
        // both fail here.
        EXPECT_EQ(outcome.out.find('-'), std::string::npos) << outcome.out;
        EXPECT_EQ(outcome.status, 1);
    }
}

// The list core's rule, whichever face the texts come through.
TEST(OnePipe, NegativeLengthOrCountIsNoPipe) {
    for (const auto& [option, why] : std::vector<std::pair<std::string, std::string>>{
             {"--count=-5", "Количество не может быть отрицательным"},
             {"--length=-1000", "Длина не может быть отрицательной"}}) {
        // The length and the count are both needed, so the option not under test gets a valid
        // value, and only the negative option is left to be refused.
        std::vector<std::string> arguments = {"--diameter=20", "--wall=2", "--alloy=1010", option};
        arguments.push_back(option.starts_with("--count") ? "--length=1000" : "--count=1");
        const cli_test::Outcome outcome = cli_test::Run(arguments);
        EXPECT_EQ(outcome.err, "vemlo-calc: " + why + "\n");
        EXPECT_EQ(outcome.status, 1);
    }
}

// 150,5 mm² · 6000 mm · 2 pieces is 1806 cm³. At 2,7 g/cm³ that weighs 4,876 kg, which shows as 5
// with no decimals. An area alone gives no perimeter, so no lateral-area line is printed.
TEST(OnePipe, DecimalsDefaultToNone) {
    EXPECT_EQ(cli_test::Run({"--area", "150,5", "-L", "6000", "-N", "2", "-a", "АД00"}).out,
              "Масса, кг\t5\n");
}

// 0,5 t of Ø20×2 in 6 m pieces of 1560 (2,64 g/cm³): 1,79146 kg a piece, so
// 279 pieces are 499,8 kg and 280 the fewest that make the mass.
TEST(OnePipe, CountsThePiecesOfAWantedMass) {
    // The mass is given in tonnes with the unit attached. The JSON form below must carry the same
    // count and mass, and the metres 280 · 6 m = 1680.
    const std::vector<std::string> pipe = {"--diameter=20", "--wall=2",     "--length=6000",
                                           "--alloy=1560",  "--decimals=3", "--mass=0,5т"};
    EXPECT_EQ(cli_test::Run(pipe).out, "S бок, мм.кв.\t105557513,161\nМасса, кг\t501,609\n"
                                       "Количество\t280\nДлина всего, м\t1680\n");
    std::vector<std::string> json = pipe;
    json.push_back("--json");
    EXPECT_EQ(cli_test::Run(json).out,
              "{\"count\":280,\"error\":\"\",\"lateralArea\":\"105557513,161\",\"mass\":"
              "\"501,609\",\"metres\":1680}\n");

    // Element 5 is the --mass option in the copied vector. Replacing it keeps --json, so the
    // refusal is checked in JSON too: every key is present, the numbers are null and the texts
    // empty, and the same reason appears on standard error.
    json[5] = "--mass=много";
    const cli_test::Outcome refused = cli_test::Run(json);
    EXPECT_EQ(refused.out, "{\"count\":null,\"error\":\"Масса заказа «много» — не число\","
                           "\"lateralArea\":\"\",\"mass\":\"\",\"metres\":null}\n");
    EXPECT_EQ(refused.err, "vemlo-calc: Масса заказа «много» — не число\n");
    EXPECT_EQ(refused.status, 1);
}

// The list has one line per grade, numbered from 0, with five fields: the index, the shown name,
// the two designations and the density. A grade with a single designation, as at 6, leaves the
// second empty. A grade known by two names appears under each name first, and the two entries can
// carry different densities, as 14 and 52 show.
TEST(Alloys, ListsEveryGradeWithBothDesignationsAndDensity) {
    const cli_test::Outcome outcome = cli_test::Run({"--alloys"});
    EXPECT_EQ(outcome.status, 0);
    std::istringstream lines(outcome.out);
    std::vector<std::string> list;
    for (std::string line; std::getline(lines, line);)
        list.push_back(line);
    ASSERT_EQ(list.size(), 82u);
    EXPECT_EQ(list[0], "0\t1010 (АД00)\t1010\tАД00\t2,7");
    EXPECT_EQ(list[6], "6\t1105\t1105\t\t2,8");
    EXPECT_EQ(list[14], "14\t1201 (АК4-1ч)\t1201\tАК4-1ч\t2,85");
    EXPECT_EQ(list[36], "36\tAMг1 (1510)\tAMг1\t1510\t2,69");
    EXPECT_EQ(list[52], "52\tАК4-1ч (1201)\tАК4-1ч\t1201\t2,8");
    EXPECT_EQ(list[81], "81\tММ (1403)\tММ\t1403\t2,72");
}

// Only fragments are looked for, so the help can be reworded. The exit codes are matched as
// numbers set between spaces.
TEST(Help, IsInRussianAndListsTheExitStatuses) {
    const cli_test::Outcome outcome = cli_test::Run({"--help"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    for (const char* text :
         {"Использование:", "--shape ФОРМА", "Код выхода:", "  0  ", "  1  ", "  2  "})
        EXPECT_NE(outcome.out.find(text), std::string::npos) << text;
    EXPECT_EQ(cli_test::Run({"--version"}).out, "vemlo-calc 1.0\n");
}

// The help and the manual page name the most stock lengths and pieces of a
// cut group, as the plan refuses them.
TEST(Help, NamesTheLimitsOfACut) {
    std::ifstream file(MANUAL_PAGE);
    std::stringstream page;
    page << file.rdbuf();
    // The limits come from the cut plan's own constants, written as the program writes counts, so
    // this test follows a changed limit instead of pinning a number.
    const std::string most = calc::TextFromCount(cutting::MostPieces);
    const std::string stocks = calc::TextFromCount(cutting::MostStockLengths);
    for (const std::string& text : {cli_test::Run({"--help"}).out, page.str()}) {
        EXPECT_NE(text.find(" " + most + " деталей"), std::string::npos) << text;
        EXPECT_NE(text.find("не больше " + stocks), std::string::npos) << text;
    }
}

// The manual page may say more than the help, never less.
TEST(ManualPage, DescribesEveryOptionOfTheHelp) {
    std::ifstream file(MANUAL_PAGE);
    std::stringstream page;
    page << file.rdbuf();
    // groff writes the hyphens of option names as "\-".
    const std::string text = std::regex_replace(page.str(), std::regex(R"(\\-)"), "-");

    const std::string help = cli_test::Run({"--help"}).out;
    // An option is one or two dashes and letters, at the start of a line or after a space or
    // comma, which keeps hyphenated words in sentences out. For a name such as --min-offcut, only
    // the part before its second hyphen is captured, and the page must contain that part.
    const std::regex option(R"((^|[ ,])(--?[a-zA-Z]+))");
    std::set<std::string> options;
    for (auto match = std::sregex_iterator(help.begin(), help.end(), option);
         match != std::sregex_iterator(); ++match)
        options.insert((*match)[2]);
    // A floor on the count catches a help text the pattern no longer matches, which would
    // otherwise pass the loop with nothing checked.
    ASSERT_GT(options.size(), 20u);
    for (const std::string& name : options)
        EXPECT_NE(text.find(name), std::string::npos) << name << " is not in the manual page";
}

// The calculator keeps Vemlo.abc beside itself or in the user's folders; the
// command must create, read and change nothing there, whatever it is asked.
TEST(Settings, AreNeverTouched) {
    // The program runs from a copy in a fresh folder, with HOME and the XDG folders pointing
    // inside it, so a file written beside the program or in the user's folders would be listed
    // below.
    const std::filesystem::path folder = testing::TempDir() + "vemlo-calc-alone";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "home");
    const std::filesystem::path program = folder / "vemlo-calc";
    std::filesystem::copy_file(VEMLO_CALC, program);
    const std::vector<std::string> environment{"HOME=" + (folder / "home").string(),
                                               "XDG_CONFIG_HOME=" + (folder / "home").string(),
                                               "XDG_DATA_HOME=" + (folder / "home").string()};

    // The runs are one pipe, a list read from standard input (no arguments), and the alloy list.
    // Their outcomes are ignored: only what they leave in the folder counts.
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"--diameter", "20", "-t", "2", "-L", "1000", "-N", "1", "-a", "1010"},
             {},
             {"--alloys"}}) {
        cli_test::Run({arguments, "Форма;Размер\r\nкруглая;20\r\n", environment, program});
    }
    std::vector<std::filesystem::path> left;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        left.push_back(entry.path());
    EXPECT_EQ(left.size(), 2u) << "the program and the empty home folder, nothing else";
}

} // namespace
