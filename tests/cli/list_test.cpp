// CSV lists through vemlo-calc: what reaches the command from spreadsheets
// and other programs, read from standard input and from a file alike.

#include "calc/count_text.h"
#include "command_runner.h"
#include "tests/support/utf16_bytes.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::string_literals;

// Every output that has rows or a header starts with this mark, whether the input had one or not;
// an empty input, or the mark alone, gives no output at all.
const std::string Mark = "\xEF\xBB\xBF";
// Joined without a line end, so each case ends its lines with CRLF or LF itself.
const std::string Header = "Форма;Размер;Стенка;Длина;Количество;Сплав;Знаков";
// The result columns the command appends after a file's own columns when the file does not have
// them.
const std::string Outputs = "Длина всего, м;S бок, м²;Масса, кг;Масса 1 м, кг;Метров в тонне";
// The output header for an input of Header alone: results after the inputs, with the error column
// last.
const std::string OutputHeader = Header + ";" + Outputs + ";Ошибка";
// A round pipe 20 × 2, 1000 mm, one piece, 2,7 g/cm³, two decimals: 1 m of
// π·18·2·2,7/1000 = 0,305363 kg, 1000/0,305363 = 3274,79 m a tonne.
const std::string Pipe = "круглая;20;2;1000;1;1010;2";
// Starts with the separator after the Знаков field and ends with an empty error field. The lateral
// area 0,06283185 m² is π·20·1000 mm² in square metres, shown with more places than the two asked.
const std::string PipeOutputs = ";1;0,06283185;0,31;0,31;3274,79;";
const std::string ThickWall = "круглая;20;11;1000;1;1010;2";
// A wall of 11 is more than half of 20, so every result is empty and the reason fills the error
// column.
const std::string ThickWallOutputs = ";;;;;;Стенка больше половины диаметра";

struct ListCase {
    const char* name;
    std::string input;
    std::string out;
    int status;
    std::string err; // "@" stands for the input's name

    friend void PrintTo(const ListCase& row, std::ostream* os) { *os << row.name; }
};

// Replaces each "@" in a case's expected standard error with the name the command prints for the
// input: a path, or "(стандартный ввод)".
std::string Named(std::string err, const std::string& name) {
    for (std::size_t at = err.find('@'); at != std::string::npos; at = err.find('@', at))
        err.replace(at, 1, name);
    return err;
}

// Named after the test too: CTest runs the tests side by side, in one folder.
std::string WrittenFile(const std::string& name, const std::string& bytes) {
    // The suite and test names make the file unique to this test. Parameterized names contain '/',
    // which is replaced so that the file lands directly in the temporary folder.
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    std::string unique = std::string(test.test_suite_name()) + "." + test.name();
    std::replace(unique.begin(), unique.end(), '/', '.');
    const std::string path = testing::TempDir() + unique + "." + name + ".csv";
    // Binary mode writes the bytes as given, CR and NUL alike. The temporary stream flushes and
    // closes at the end of the statement, before the path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

class ListTest : public testing::TestWithParam<ListCase> {};

TEST_P(ListTest, FromStandardInput) {
    const ListCase& row = GetParam();
    // With no arguments the command reads its list from standard input.
    const cli_test::Outcome outcome = cli_test::Run({}, row.input);
    EXPECT_EQ(outcome.out, row.out);
    EXPECT_EQ(outcome.status, row.status);
    EXPECT_EQ(outcome.err, Named(row.err, "(стандартный ввод)"));
}

TEST_P(ListTest, FromAFile) {
    const ListCase& row = GetParam();
    const std::string path = WrittenFile(row.name, row.input);
    // The file's path is the only argument, and messages name that path in place of standard
    // input.
    const cli_test::Outcome outcome = cli_test::Run({path});
    EXPECT_EQ(outcome.out, row.out);
    EXPECT_EQ(outcome.status, row.status);
    EXPECT_EQ(outcome.err, Named(row.err, path));
}

INSTANTIATE_TEST_SUITE_P(
    Files, ListTest,
    testing::Values(
        ListCase{"ByteOrderMarkAndCrLf", Mark + Header + "\r\n" + Pipe + "\r\n",
                 Mark + OutputHeader + "\r\n" + Pipe + PipeOutputs + "\r\n", 0, ""},
        ListCase{"NoMarkAndLf", Header + "\n" + Pipe + "\n" + Pipe,
                 Mark + OutputHeader + "\r\n" + Pipe + PipeOutputs + "\r\n" + Pipe + PipeOutputs +
                     "\r\n",
                 0, ""},
        ListCase{"QuotedFieldsWithSeparatorsAndLineBreaks",
                 "Позиция;" + Header + ";Примечание\r\n\"Стойка; левая\";" + Pipe +
                     ";\"две\r\nстроки\"\r\n\"Стойка \"\"Б\"\"\";" + ThickWall + ";\r\n",
                 Mark + "Позиция;" + Header + ";Примечание;" + Outputs +
                     ";Ошибка\r\n\"Стойка; левая\";" + Pipe + ";\"две\r\nстроки\"" + PipeOutputs +
                     "\r\n\"Стойка \"\"Б\"\"\";" + ThickWall + ";" + ThickWallOutputs + "\r\n",
                 1, "vemlo-calc: @:4: Стенка больше половины диаметра\n"},
        ListCase{"UnknownColumnsStayInPlace",
                 "Цвет;Форма;Размер;Партия;Стенка;Длина;Количество;Сплав;Знаков\r\n"
                 "синий;круглая;20;7;2;1000;1;1010;2\r\n",
                 Mark + "Цвет;Форма;Размер;Партия;Стенка;Длина;Количество;Сплав;Знаков;" + Outputs +
                     ";Ошибка\r\nсиний;круглая;20;7;2;1000;1;1010;2" + PipeOutputs + "\r\n",
                 0, ""},
        ListCase{"MissingInputColumnReadsEmpty",
                 "Форма;Размер;Стенка;Длина;Количество;Сплав\r\nкруглая;20;2;1000;1;1010\r\n",
                 Mark + "Форма;Размер;Стенка;Длина;Количество;Сплав;" + Outputs +
                     ";Ошибка\r\nкруглая;20;2;1000;1;1010;;;;;;Число знаков после запятой не "
                     "задано числом\r\n",
                 1, "vemlo-calc: @:2: Число знаков после запятой не задано числом\n"},
        ListCase{"OutputColumnsOfTheFileAreFilledInPlace",
                 "Масса, кг;Форма;Размер;Ошибка;Стенка;Длина;Количество;Сплав;Знаков;"
                 "S бок, мм.кв.\r\nстарая;круглая;20;старая;2;1000;1;1010;2;старая\r\n",
                 Mark + "Масса, кг;Форма;Размер;Ошибка;Стенка;Длина;Количество;Сплав;Знаков;"
                        "S бок, мм.кв.;Длина всего, м;S бок, м²;Масса 1 м, кг;Метров в тонне\r\n"
                        "0,31;круглая;20;;2;1000;1;1010;2;62831,85;1;0,06283185;0,31;3274,79\r\n",
                 0, ""},
        ListCase{"APriceAddsTheCost", Header + ";Цена, руб/кг\r\n" + Pipe + ";300\r\n",
                 Mark + Header + ";Цена, руб/кг;" + Outputs + ";Стоимость, руб;Ошибка\r\n" + Pipe +
                     ";300;1;0,06283185;0,31;0,31;3274,79;93,00;\r\n",
                 0, ""},
        // Ø20×2, 1 m, 2,7 g/cm³ weighs 0,30536 kg: 10 kg is 33 pieces, never 32.
        ListCase{"AMassInPlaceOfACount",
                 Header + ";Масса заказа, кг\r\nкруглая;20;2;1000;;1010;2;10\r\n",
                 Mark + Header + ";Масса заказа, кг;" + Outputs + ";Ошибка\r\n" +
                     "круглая;20;2;1000;33;1010;2;10;33;2,07345115;10,08;0,31;3274,79;\r\n",
                 0, ""},
        ListCase{"ACountGivenWinsOverAMass", Header + ";Масса заказа, кг\r\n" + Pipe + ";10\r\n",
                 Mark + Header + ";Масса заказа, кг;" + Outputs + ";Ошибка\r\n" + Pipe + ";10" +
                     PipeOutputs + "\r\n",
                 0, ""},
        ListCase{"AMassThatIsNoNumber",
                 Header + ";Масса заказа, кг\r\nкруглая;20;2;1000;;1010;2;много\r\n",
                 Mark + Header + ";Масса заказа, кг;" + Outputs + ";Ошибка\r\n" +
                     "круглая;20;2;1000;;1010;2;много;;;;;;Масса заказа «много» — не число\r\n",
                 1, "vemlo-calc: @:2: Масса заказа «много» — не число\n"},
        ListCase{"TonnesAddTheCountColumn",
                 "Форма;Размер;Стенка;Длина;Сплав;Знаков;Масса заказа, кг\r\n"
                 "круглая;20;2;1000;1010;2;0,01 т\r\n",
                 Mark + "Форма;Размер;Стенка;Длина;Сплав;Знаков;Масса заказа, кг;Количество;" +
                     Outputs + ";Ошибка\r\n" +
                     "круглая;20;2;1000;1010;2;0,01 т;33;33;2,07345115;10,08;0,31;3274,79;\r\n",
                 0, ""},
        // A price per metre costs the metre; a bad price costs its row only.
        ListCase{"PricesByTheirBasisAndTheirFaults",
                 Header + ";Цена, руб;Цена за\r\n" + Pipe + ";720;м\r\n" + Pipe + ";-5;кг\r\n" +
                     Pipe + ";1E400;\r\n" + Pipe + ";inf;т\r\n" + Pipe + ";300;пуд\r\n",
                 Mark + Header + ";Цена, руб;Цена за;" + Outputs + ";Стоимость, руб;Ошибка\r\n" +
                     Pipe + ";720;м;1;0,06283185;0,31;0,31;3274,79;720,00;\r\n" + Pipe +
                     ";-5;кг;;;;;;;Цена не может быть отрицательной\r\n" + Pipe +
                     ";1E400;;;;;;;;Цена вне диапазона чисел\r\n" + Pipe +
                     ";inf;т;;;;;;;Цена не задана числом\r\n" + Pipe +
                     ";300;пуд;;;;;;;Цена за «пуд»: нет такой единицы, есть кг, т, м и шт\r\n",
                 1,
                 "vemlo-calc: @:3: Цена не может быть отрицательной\n"
                 "vemlo-calc: @:4: Цена вне диапазона чисел\n"
                 "vemlo-calc: @:5: Цена не задана числом\n"
                 "vemlo-calc: @:6: Цена за «пуд»: нет такой единицы, есть кг, т, м и шт\n"},
        ListCase{"ShortAndLongRows", Header + "\r\nкруглая;20\r\n" + Pipe + ";лишнее;ещё\r\n",
                 Mark + OutputHeader + "\r\nкруглая;20;;;;;;;;;;;Не указана стенка\r\n" + Pipe +
                     PipeOutputs + ";лишнее;ещё\r\n",
                 1, "vemlo-calc: @:2: Не указана стенка\n"},
        ListCase{"Windows1251",
                 "\xd4\xee\xf0\xec\xe0;\xd0\xe0\xe7\xec\xe5\xf0;\xd1\xf2\xe5\xed\xea\xe0;"
                 "\xc4\xeb\xe8\xed\xe0;\xca\xee\xeb\xe8\xf7\xe5\xf1\xf2\xe2\xee;"
                 "\xd1\xef\xeb\xe0\xe2;\xc7\xed\xe0\xea\xee\xe2\r\n"
                 "\xea\xf0\xf3\xe3\xeb\xe0\xff;20;2;1000;1;\xc0\xc4\x30\x30;2\r\n",
                 Mark + OutputHeader + "\r\nкруглая;20;2;1000;1;АД00;2" + PipeOutputs + "\r\n", 0,
                 ""},
        // Capitals in windows-1251 are bytes that UTF-8 begins its letters
        // with: a row of them is still no UTF-8, after a header that is.
        ListCase{"Windows1251CapitalsAfterUtf8",
                 "Позиция;" + Header +
                     "\r\n\xd2\xd0\xd3\xc4\xdb \xc4\xcb\xdf \xcf\xc5\xd7\xc5\xc9 "
                     "\xd1\xd3\xd8\xca\xc8 \xce\xca\xd0\xdb\xd2\xc8\xdf;0;20;2;1000;1;1010;2\r\n",
                 Mark + "Позиция;" + OutputHeader +
                     "\r\nТРУДЫ ДЛЯ ПЕЧЕЙ СУШКИ ОКРЫТИЯ;0;20;2;1000;1;1010;2" + PipeOutputs +
                     "\r\n",
                 0, ""},
        // Written out as UTF-8, the way every list goes out.
        ListCase{"Utf16",
                 Utf16Bytes(u"Форма;Размер;Стенка;Длина;Количество;Сплав;Знаков\r\n"
                            u"круглая;20;2;1000;1;АД00;2\r\n",
                            std::endian::little),
                 Mark + OutputHeader + "\r\nкруглая;20;2;1000;1;АД00;2" + PipeOutputs + "\r\n", 0,
                 ""},
        ListCase{"Empty", "", "", 0, ""}, ListCase{"OnlyTheMark", Mark, "", 0, ""},
        ListCase{"HeaderOnly", Mark + Header + "\r\n", Mark + OutputHeader + "\r\n", 0, ""},
        ListCase{"BinaryGarbage", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s, "", 2,
                 "vemlo-calc: @:2: Файл не является CSV: двоичные данные\n"},
        ListCase{"BinaryAfterRowsThatWereFine", Header + "\r\n" + Pipe + "\r\n" + Pipe + "\r\n\0"s,
                 "", 2, "vemlo-calc: @:4: Файл не является CSV: двоичные данные\n"},
        ListCase{"UnterminatedQuote", Header + "\r\n" + Pipe + "\r\n\"круглая;20\r\n", "", 2,
                 "vemlo-calc: @:3: Кавычка не закрыта до конца файла\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Arguments are read in order, with "-" reading standard input in its place. A file whose header
// matches continues the table, so the second file's rows follow the first's under one header;
// standard input with a header alone adds nothing; and a file with other columns starts a new
// header. Messages name their file and line, and the thick wall makes the status 1.
TEST(Lists, SeveralFilesMakeOneList) {
    const std::string first = WrittenFile("first", Header + "\r\n" + Pipe + "\r\n");
    const std::string second = WrittenFile("second", Mark + Header + "\n" + ThickWall + "\n");
    const std::string other = WrittenFile("other", "Позиция;" + Header + "\r\nА;" + Pipe + "\r\n");
    const cli_test::Outcome outcome = cli_test::Run({first, second, "-", other}, Header + "\r\n");
    EXPECT_EQ(outcome.out, Mark + OutputHeader + "\r\n" + Pipe + PipeOutputs + "\r\n" + ThickWall +
                               ThickWallOutputs + "\r\nПозиция;" + OutputHeader + "\r\nА;" + Pipe +
                               PipeOutputs + "\r\n");
    EXPECT_EQ(outcome.err, "vemlo-calc: " + second + ":2: Стенка больше половины диаметра\n");
    EXPECT_EQ(outcome.status, 1);
}

// The list as an offer: its totals follow the last file's rows in its
// columns, summed over every file, and --json gives them alone. Each line is
// 0,31 kg as shown times the price with the markup: 0,31 · 330,00 = 102,30.
TEST(Lists, CarryTheOffersTotalsAfterTheRows) {
    const std::string header = "Позиция;" + Header + ";Цена, руб";
    const std::string row = "А;" + Pipe + ";300";
    const std::string first = WrittenFile("first", header + "\r\n" + row + "\r\n");
    const std::string second =
        WrittenFile("second", header + "\r\n" + row + "\r\nБ;" + ThickWall + ";300\r\n");
    const cli_test::Outcome csv = cli_test::Run({"--markup", "10", first, second});
    // After the label, 13 more separators put the amount in column 15, the cost column: position,
    // seven inputs, price and five results come before it.
    const std::string empty(13, ';');
    // Two pipes at 102,30 make 204,60. Without --vat the rate is 22 %, so 204,60 · 0,22 = 45,01
    // and the gross is 249,61.
    EXPECT_NE(csv.out.find("\r\nИтого без НДС;" + empty + "204,60;\r\nНДС 22 %;" + empty +
                           "45,01;\r\nВсего с НДС;" + empty + "249,61;\r\n"),
              std::string::npos)
        << csv.out;
    EXPECT_EQ(csv.status, 1); // the thick wall is no pipe, and counts in no total

    // Without --markup a line is 93,00. --json prints only the totals: an object whose lines
    // repeat the amounts in the list's notation.
    const cli_test::Outcome json =
        cli_test::Run({"--json", "--vat", "10", "--prices-include-vat", first, second});
    // 2 · 93,00 with НДС: 186,00 · 10/110 = 16,909.
    EXPECT_EQ(json.out, "{\"net\": 169.09, \"vat\": 16.91, \"gross\": 186.00, \"lines\": "
                        "[{\"label\": \"Итого\", \"amount\": \"186,00\"}, {\"label\": \"в т.ч. "
                        "НДС 10 %\", \"amount\": \"16,91\"}, {\"label\": \"Всего к оплате\", "
                        "\"amount\": \"186,00\"}], \"error\": \"\"}\n");
    // The thick wall still sets status 1, though no row is printed.
    EXPECT_EQ(json.status, 1);

    // Each one is a usage fault: status 2, nothing written, and the reason somewhere in standard
    // error. The last case gives a totals option to a cut.
    const std::pair<std::vector<std::string>, std::string> refused[] = {
        {{"--vat", "двадцать", first}, "Ставка НДС «двадцать» — не число"},
        {{"--markup", "1001", first}, "Наценка — не больше 1000 %"},
        {{"--cut", "--totals", first},
         "--vat, --markup и другие параметры сметы относятся к "
         "списку, не к раскрою и не к одной трубе"},
    };
    for (const auto& [arguments, why] : refused) {
        const cli_test::Outcome outcome = cli_test::Run(arguments);
        EXPECT_EQ(outcome.status, 2) << why;
        EXPECT_EQ(outcome.out, "");
        EXPECT_NE(outcome.err.find(why), std::string::npos) << outcome.err;
    }
}

// A text that a spreadsheet would run gets the mark once, however many times
// a list goes through: the mark the writer gave is taken off on reading.
TEST(Lists, ATextMarkedOnceStaysMarkedOnce) {
    // Each name as it goes in and as the output must write it. The second run below feeds the
    // first run's output back in, so a mark added once must not be added again.
    const struct {
        std::string name;
        std::string written;
    } names[] = {
        {"=1+2", "'=1+2"},
        {"'=1+2", "'=1+2"},
        {"''=1+2", "''=1+2"},
        {"@home", "'@home"},
        {"'обычный", "'обычный"},
        {"-5", "-5"},
        {"\"'+x; y\"", "\"'+x; y\""},
    };
    std::string input = "Позиция;" + Header + "\r\n";
    std::string expected = Mark + "Позиция;" + OutputHeader + "\r\n";
    for (const auto& [name, written] : names) {
        input += name + ";" + Pipe + "\r\n";
        expected += written + ";" + Pipe + PipeOutputs + "\r\n";
    }
    const cli_test::Outcome once = cli_test::Run({}, input);
    EXPECT_EQ(once.out, expected);
    // The first output, byte order mark and all, is the second run's input and must come back
    // unchanged.
    const cli_test::Outcome twice = cli_test::Run({}, once.out);
    EXPECT_EQ(twice.out, once.out);
    EXPECT_EQ(twice.status, 0);
}

// A file that cannot be used costs only itself: the others are converted,
// and the status tells that something went wrong.
TEST(Lists, AFileThatIsNoCsvLeavesTheOthers) {
    const std::string good = WrittenFile("good", Header + "\r\n" + Pipe + "\r\n");
    const std::string binary = WrittenFile("binary", Header + "\r\n" + Pipe + "\r\n\x01\r\n");
    const std::string missing = testing::TempDir() + "no such list.csv";
    const cli_test::Outcome outcome = cli_test::Run({binary, good, missing});
    EXPECT_EQ(outcome.out, Mark + OutputHeader + "\r\n" + Pipe + PipeOutputs + "\r\n");
    EXPECT_EQ(outcome.err, "vemlo-calc: " + binary +
                               ":3: Файл не является CSV: двоичные данные\nvemlo-calc: " + missing +
                               ": не удаётся открыть файл: такого файла или папки нет\n");
    EXPECT_EQ(outcome.status, 2);
}

// A list longer than the pieces it is read and written in, so that records
// straddle them, and than the batches that several threads convert: every
// row comes out in its place, quoted or not, and each row that is no pipe has
// its message, in the order of the rows.
struct LongList {
    std::string input = Header + "\r\n";
    std::string out = Mark + OutputHeader + "\r\n";
    std::string err;
    // The file lines of the thick-wall rows, in order, to be matched one by one against the
    // messages of a merged stream.
    std::vector<std::size_t> invalidLines;

    LongList() {
        for (std::size_t line = 2; line <= 6001; ++line) {
            const bool thick = line % 7 == 0;
            const bool quoted = line % 11 == 0;
            const std::string& row = thick ? ThickWall : Pipe;
            // Only the first field is quoted. The expected output writes it plainly, so the quotes
            // are dropped on the way through.
            input +=
                (quoted ? "\"" + row.substr(0, row.find(';')) + "\"" + row.substr(row.find(';'))
                        : row) +
                "\r\n";
            out += row + (thick ? ThickWallOutputs : PipeOutputs) + "\r\n";
            if (thick) {
                err += "vemlo-calc: @:" + calc::TextFromCount(line) +
                       ": Стенка больше половины диаметра\n";
                invalidLines.push_back(line);
            }
        }
    }
};

TEST(Lists, LongerThanTheirPiecesComeOutWhole) {
    const LongList list;
    // std::size_t{3} << 16 is 196608 bytes, the length the input must pass for this test to mean
    // anything.
    ASSERT_GT(list.input.size(), std::size_t{3} << 16);
    const std::string path = WrittenFile("long", list.input);
    // The same list is run once as a file argument and once on standard input; only the name in
    // the messages differs.
    for (const auto& [arguments, input, name] :
         {std::tuple{std::vector<std::string>{path}, std::string(), path},
          std::tuple{std::vector<std::string>{}, list.input, std::string("(стандартный ввод)")}}) {
        const cli_test::Outcome outcome = cli_test::Run(arguments, input);
        EXPECT_EQ(outcome.out, list.out) << name;
        EXPECT_EQ(outcome.err, Named(list.err, name));
        EXPECT_EQ(outcome.status, 1);
    }
}

// Where both streams reach one file, a row's message stands before the row,
// however the output is gathered into writes.
TEST(Lists, AMessageComesBeforeItsRowInOneStream) {
    const LongList list;
    // The file is the only argument. With errorsWithOutput both streams share one pipe, so out
    // holds them in the order they were written.
    cli_test::Invocation invocation{{WrittenFile("long", list.input)}, {}, {}};
    invocation.errorsWithOutput = true;
    const std::string merged = cli_test::Run(invocation).out;

    std::string withoutMessages;
    std::size_t rowsBefore = 0; // data rows already written
    std::size_t messages = 0;
    for (std::size_t at = 0; at < merged.size();) {
        // A last line without "\n" runs to the end: find gives npos, and npos + 1 wraps to 0.
        const std::size_t end = merged.find('\n', at) + 1;
        const std::string_view line(merged.data() + at, (end == 0 ? merged.size() : end) - at);
        at += line.size();
        if (line.starts_with("vemlo-calc: ")) {
            // A message must come before its row is written, and there must be no more messages
            // than invalid rows.
            ASSERT_LT(messages, list.invalidLines.size()) << line;
            // Line N of the file is data row N - 1, the header being line 1.
            EXPECT_LT(rowsBefore, list.invalidLines[messages] - 1) << line;
            ++messages;
            continue;
        }
        withoutMessages += line;
        // Only the header carries the mark; every other line that is not a message is a data row.
        rowsBefore += !line.starts_with(Mark);
    }
    EXPECT_EQ(messages, list.invalidLines.size());
    // With the messages taken out the stream is exactly the list's output, so no message landed
    // inside a row.
    EXPECT_EQ(withoutMessages, list.out);
}

// Reads the whole file as bytes; a file that cannot be opened reads as empty.
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The workbook's content is the list core's and LibreOffice reads it in the
// workbook's own tests; here the command's side: the file, the reasons, the
// status, and nothing on standard output.
TEST(Workbooks, HoldTheListAndNameTheRowsThatAreNoPipe) {
    // The list uses LF line ends, and its second data row is the thick wall.
    const std::string input = WrittenFile("list", Header + "\n" + Pipe + "\n" + ThickWall + "\n");
    const std::string book = input + ".xlsx";
    const cli_test::Outcome outcome = cli_test::Run({"--xlsx", book, input});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    // Workbook messages name the position, the data row counted from 1, and not the file's line.
    EXPECT_EQ(outcome.err, "vemlo-calc: позиция 2: Стенка больше половины диаметра\n");
    // An xlsx file is a zip archive, and a zip's first local header begins with these four bytes.
    EXPECT_TRUE(FileBytes(book).starts_with("PK\x03\x04")) << "no zip file";

    // With --cut the same file gets the plan. The row fault still sets status 1 and nothing goes
    // to standard output.
    const cli_test::Outcome cut = cli_test::Run({"--xlsx", book, "--cut", input});
    EXPECT_EQ(cut.status, 1);
    EXPECT_EQ(cut.out, "");
    EXPECT_NE(cut.err.find("Стенка больше половины диаметра"), std::string::npos) << cut.err;
}

TEST(Workbooks, ThatCannotBeWrittenFailWithTheReasonAndLeaveNoFile) {
    const std::string input = WrittenFile("list", Header + "\n" + Pipe + "\n");
    const std::string missingFolder = testing::TempDir() + "no-such-folder/book.xlsx";
    // A book that cannot be created exits with 2 and gives the system's reason in the program's
    // own words.
    const cli_test::Outcome outcome = cli_test::Run({"--xlsx", missingFolder, input});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, "vemlo-calc: " + missingFolder +
                               ": не удаётся записать файл: такого файла или папки нет\n");

    // An input that is no CSV writes no workbook at all.
    const std::string book = input + ".xlsx";
    // Three bytes, one of them NUL, make an input that is no CSV.
    const cli_test::Outcome binary =
        cli_test::Run({"--xlsx", book, WrittenFile("binary", std::string("\0\1\2", 3))});
    EXPECT_EQ(binary.status, 2);
    // No earlier run in this test writes to this path, so a file here could only have come from
    // the binary run.
    EXPECT_FALSE(std::ifstream(book).good());
}

// Each input that cannot be read is named, with the system's reason in the
// words the windows use for their files.
TEST(Lists, SaysWhyAnInputCannotBeRead) {
    const std::string list = WrittenFile("list", Header + "\r\n" + Pipe + "\r\n");
    const std::string locked = WrittenFile("locked", Header + "\r\n" + Pipe + "\r\n");
    // Taking away every permission produces the access-denied reason, unless the runner reads
    // every file anyway (checked below).
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    const struct {
        std::string path;
        std::string named;
        std::string why;
    } inputs[] = {
        {testing::TempDir() + "no such list.csv", "",
         "не удаётся открыть файл: такого файла или папки нет"},
        {list + "/list.csv", "", "не удаётся открыть файл: часть пути — файл, а не папка"},
        {"", "«»", "не удаётся открыть файл: имя файла пустое"},
        {testing::TempDir(), "", "не удаётся прочитать файл: это папка, а не файл"},
        {locked, "", "не удаётся открыть файл: нет прав доступа"},
    };
    for (const auto& [path, named, why] : inputs) {
        // Permissions bind no one who may read every file.
        if (path == locked && access(locked.c_str(), R_OK) == 0)
            continue;
        const cli_test::Outcome outcome = cli_test::Run({path});
        // An empty path is shown as «»; any other input is named by its path.
        EXPECT_EQ(outcome.err, "vemlo-calc: " + (named.empty() ? path : named) + ": " + why + "\n");
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.status, 2);
    }
}

TEST(Lists, AFolderIsNoFile) {
    // The temporary folder opens but cannot be read as a file; only the start of the reason is
    // checked.
    const cli_test::Outcome outcome = cli_test::Run({testing::TempDir()});
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find("не удаётся прочитать файл"), std::string::npos) << outcome.err;
}

} // namespace
