// vemlo-calc --cut: the cut plan of a list as CSV and as JSON, its settings'
// options and their faults, run as users run the command.

#include "command_runner.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Every CSV the command writes starts with this UTF-8 byte order mark.
const std::string Mark = "\xEF\xBB\xBF";
// The list's columns, with a price per kilogram so the plan can give costs.
const std::string Header = "Форма;Размер;Стенка;Длина;Количество;Сплав;Знаков;Цена, руб/кг\r\n";
// Two pieces of 2500 mm and one of 1200 mm of a round tube 20 × 2 in 1010,
// 0,305 kg/m, at 300 руб/кг.
const std::string Order = Header + "круглая;20;2;2500;2;1010;2;300\r\n"
                                   "круглая;20;2;1200;1;1010;2;300\r\n";
// The plan's header: a row per cutting pattern, then a total for each section and alloy, notes,
// and a grand total.
const std::string PlanHeader =
    "Сечение;Сплав;Заготовка, мм;Заготовок, шт;Со склада, шт;Раскрой, мм;Остаток, мм;"
    "Остаток;Масса, кг;Стоимость, руб;Масса деталей, кг;Стоимость деталей, руб;"
    "Использование, %;Оптимально;Ошибка;Примечание\r\n";

struct CutCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string input;
    std::string out;
    // 0 for a whole plan, 1 when a row or a group is left out, 2 when an option is refused.
    int status;
    // Each message line starts with the program name. A group's fault is prefixed with its section
    // and alloy, a row's with its row number.
    std::string err;

    // Shown in place of the case's fields when gtest reports it.
    friend void PrintTo(const CutCase& row, std::ostream* os) { *os << row.name; }
};

// In the JSON cases, the cost and mass count only bought bars. With one 6 m bar on hand, 6 m ·
// 0,305363 kg/m is 1,83 kg, and at 300 that is 549,65. The 994 mm offcut is under the 1000 mm
// minimum, so it is not usable, while the 4797 mm one is.
class CutTest : public testing::TestWithParam<CutCase> {};

// Standard output, status and standard error are each compared whole. An option fault exits 2
// before anything is written. A row fault, such as a length past the largest, is written into the
// plan and exits 1.
TEST_P(CutTest, Answers) {
    const CutCase& row = GetParam();
    const cli_test::Outcome outcome = cli_test::Run(row.arguments, row.input);
    EXPECT_EQ(outcome.out, row.out);
    EXPECT_EQ(outcome.status, row.status);
    EXPECT_EQ(outcome.err, row.err);
}

// The hint that ends every usage error, with the newline that ends the message before it.
const std::string Usage = "\nСправка: vemlo-calc --help\n";

// Each 3 mm kerf follows its piece: 6000 − 2500 − 3 − 2500 − 3 = 994 and 6000 − 1200 − 3 = 4797.
// At 0,305363 kg/m, two 6 m bars are 3,66 kg and 1099,31 at 300, while the 6,2 m of pieces are
// 1,89 kg and 567,97; 6200 of 12000 mm is 51,7 %. A trim is taken once a bar: 6200 − 0,5 − 5000 =
// 1199,5.
INSTANTIATE_TEST_SUITE_P(
    Plans, CutTest,
    testing::Values(
        // 2500 + 3 + 2500 = 5003 mm; the 1200 mm piece and its kerf no longer
        // fit: two bars of 6 m, the bound.
        CutCase{"CsvWithDefaults",
                {"--cut"},
                Order,
                Mark + PlanHeader +
                    "Ø20×2;1010 (АД00);6000;1;0;2500×2;994;деловой;;;;;;;;\r\n"
                    "Ø20×2;1010 (АД00);6000;1;0;1200;4797;деловой;;;;;;;;\r\n"
                    "Ø20×2;1010 (АД00);;2;0;Итого;;;3,66;1099,31;1,89;567,97;51,7;да;;\r\n"
                    ";;;2;0;Всего;;;3,66;1099,31;1,89;567,97;;;;\r\n",
                0,
                ""},
        // One bar on hand is cut first; offcuts under 1000 mm are scrap.
        CutCase{"JsonWithBarsOnHand",
                {"--cut", "--json", "--stock", "6000:1", "--min-offcut", "1000"},
                Order,
                "{\"bars\":1,\"cost\":549.65,\"errors\":[],\"groups\":[{\"alloy\":\"1010 (АД00)\","
                "\"bars\":1,\"cost\":549.65,\"errors\":[],\"fromStock\":1,\"lowerBound\":2,"
                "\"mass\":1.83,"
                "\"netCost\":567.97,\"netMass\":1.89,\"notes\":[],\"offcuts\":[{\"count\":1,"
                "\"length\":4797,"
                "\"usable\":true},{\"count\":1,\"length\":994,\"usable\":false}],"
                "\"optimal\":true,\"patterns\":[{\"bars\":1,\"fromStock\":1,\"offcut\":994,"
                "\"pieces\":[2500,2500],\"stock\":6000},{\"bars\":1,\"fromStock\":0,"
                "\"offcut\":4797,\"pieces\":[1200],\"stock\":6000}],\"section\":\"Ø20×2\","
                "\"utilisation\":51.7}],\"mass\":1.83}\n",
                0,
                ""},
        // No kerf, and a bar of 6,2 m: one bar, no offcut, as much bought as
        // cut; a trim of 0,5 mm leaves half a millimetre too little.
        CutCase{"JsonWithoutKerf",
                {"--cut", "--json", "--kerf", "0", "--stock", "6200"},
                Order,
                "{\"bars\":1,\"cost\":567.97,\"errors\":[],\"groups\":[{\"alloy\":\"1010 (АД00)\","
                "\"bars\":1,\"cost\":567.97,\"errors\":[],\"fromStock\":0,\"lowerBound\":1,"
                "\"mass\":1.89,"
                "\"netCost\":567.97,\"netMass\":1.89,\"notes\":[],\"offcuts\":[],\"optimal\":true,"
                "\"patterns\":[{\"bars\":1,\"fromStock\":0,\"offcut\":0,"
                "\"pieces\":[2500,2500,1200],\"stock\":6200}],\"section\":\"Ø20×2\","
                "\"utilisation\":100}],\"mass\":1.89}\n",
                0,
                ""},
        // Five of 2000 mm, two to a bar: three bars, proven though L2 says two;
        // the note gives the length at which three go to a bar with the kerf.
        CutCase{"EqualPiecesProvenAtTheirCountPerBar",
                {"--cut"},
                Header + "круглая;20;2;2000;5;1010;2;300\r\n",
                Mark + PlanHeader +
                    "Ø20×2;1010 (АД00);6000;2;0;2000×2;1994;деловой;;;;;;;;\r\n"
                    "Ø20×2;1010 (АД00);6000;1;0;2000;3997;деловой;;;;;;;;\r\n"
                    "Ø20×2;1010 (АД00);;3;0;Итого;;;5,5;1648,96;3,05;916,09;55,6;да;;\r\n"
                    "Ø20×2;1010 (АД00);;;;;;;;;;;;;;\"Деталь 2000 мм: с пропилом 3 мм из заготовки "
                    "6000 мм выходит 2 шт. вместо 3; по 3 шт. выйдут при длине до 1998 мм\"\r\n"
                    ";;;3;0;Всего;;;5,5;1648,96;3,05;916,09;;;;\r\n",
                0,
                ""},
        // Four of 34 mm and one of 35 mm in bars of 100 mm: three bars where
        // the bound says two, which proves nothing either way.
        CutCase{"PlanAboveTheBoundIsNotProven",
                {"--cut", "--stock", "100", "--kerf", "0"},
                Header + "круглая;20;2;34;4;1010;2;300\r\n"
                         "круглая;20;2;35;1;1010;2;300\r\n",
                Mark + PlanHeader +
                    "Ø20×2;1010 (АД00);100;2;0;34×2;32;отход;;;;;;;;\r\n"
                    "Ø20×2;1010 (АД00);100;1;0;35;65;отход;;;;;;;;\r\n"
                    "Ø20×2;1010 (АД00);;3;0;Итого;;;0,092;27,49;0,052;15,67;57;не доказано;;\r\n"
                    ";;;3;0;Всего;;;0,092;27,49;0,052;15,67;;;;\r\n",
                0,
                ""},
        CutCase{"TrimLeavesNoRoomForAllThree",
                {"--cut", "--kerf", "0", "--stock", "6200", "--trim", "0,5"},
                Order,
                Mark + PlanHeader +
                    "Ø20×2;1010 (АД00);6200;1;0;2500×2;1199,5;деловой;;;;;;;;\r\n"
                    "Ø20×2;1010 (АД00);6200;1;0;1200;4999,5;деловой;;;;;;;;\r\n"
                    "Ø20×2;1010 (АД00);;2;0;Итого;;;3,79;1135,95;1,89;567,97;50;да;;\r\n"
                    ";;;2;0;Всего;;;3,79;1135,95;1,89;567,97;;;;\r\n",
                0,
                ""},
        CutCase{"PiecesLeftOutAreNamed",
                {"--cut"},
                Header + "круглая;20;2;6500;1;1010;2;300\r\n"
                         "круглая;20;2;1000;2;;2;300\r\n",
                Mark + PlanHeader +
                    "Ø20×2;1010 (АД00);;;;;;;;;;;;;Строка 1. Деталь 6500 мм длиннее заготовки "
                    "6000 мм;\r\n"
                    "Ø20×2;;;;;;;;;;;;;;Нет ни одной позиции, которую можно раскроить;\r\n"
                    ";;;;;;;;;;;;;;Строка 2. Не выбран сплав;\r\n"
                    ";;;0;0;Всего;;;0;;0;;;;;\r\n",
                1,
                "vemlo-calc: Строка 2. Не выбран сплав\n"
                "vemlo-calc: Ø20×2 1010 (АД00): Строка 1. Деталь 6500 мм длиннее заготовки "
                "6000 мм\n"
                "vemlo-calc: Ø20×2: Нет ни одной позиции, которую можно раскроить\n"},
        // A billion pieces are refused at once, not laid out a piece at a time.
        CutCase{"ABillionPiecesAreRefusedWithTheirReason",
                {"--cut"},
                Header + "круглая;20;2;1000;999999999;1010;2;300\r\n",
                Mark + PlanHeader +
                    "Ø20×2;1010 (АД00);;;;;;;;;;;;;Больше 100000 деталей одного сечения и "
                    "сплава: раскрой не строится;\r\n"
                    ";;;0;0;Всего;;;0;;0;;;;;\r\n",
                1,
                "vemlo-calc: Ø20×2 1010 (АД00): Больше 100000 деталей одного сечения и сплава: "
                "раскрой не строится\n"},
        CutCase{"StockNotANumber",
                {"--cut", "--stock", "6 м"},
                Order,
                "",
                2,
                "vemlo-calc: Длина заготовки «6 м» — не число" + Usage},
        CutCase{"MoreStockLengthsThanTheMost",
                {"--cut", "--stock", "1000", "--stock", "1100", "--stock", "1200", "--stock",
                 "1300",  "--stock", "1400", "--stock", "1500", "--stock", "1600", "--stock",
                 "1700",  "--stock", "1800", "--stock", "1900", "--stock", "2000", "--stock",
                 "2100",  "--stock", "2200", "--stock", "2300", "--stock", "2400", "--stock",
                 "2500",  "--stock", "2600", "--stock", "2700", "--stock", "2800", "--stock",
                 "2900",  "--stock", "3000"},
                Order,
                "",
                2,
                "vemlo-calc: Больше 20 длин заготовок: раскрой не строится" + Usage},
        CutCase{"StockPastTheLargest",
                {"--cut", "--stock", "1E10"},
                Order,
                "",
                2,
                "vemlo-calc: Длина заготовки «1E10» — больше 1000000000 мм" + Usage},
        CutCase{"LengthPastTheLargest",
                {"--cut"},
                Header + "круглая;20;2;2000000000;1;1010;2;300\r\n",
                Mark + PlanHeader +
                    "Ø20×2;1010 (АД00);;;;;;;;;;;;;Нет ни одной позиции, которую можно "
                    "раскроить;\r\n"
                    ";;;;;;;;;;;;;;Строка 1. Длина «2000000000» — больше 1000000000 мм;\r\n"
                    ";;;0;0;Всего;;;0;;0;;;;;\r\n",
                1,
                "vemlo-calc: Строка 1. Длина «2000000000» — больше 1000000000 мм\n"
                "vemlo-calc: Ø20×2 1010 (АД00): Нет ни одной позиции, которую можно раскроить\n"},
        CutCase{"BarsOnHandNotACount",
                {"--cut", "--stock", "6000:два"},
                Order,
                "",
                2,
                "vemlo-calc: Заготовок на складе «два» — не целое число" + Usage},
        CutCase{"NegativeKerf",
                {"--cut", "--kerf", "-1"},
                Order,
                "",
                2,
                "vemlo-calc: Пропил не может быть отрицательным" + Usage},
        CutCase{"SettingsWithoutCut",
                {"--kerf", "2"},
                Order,
                "",
                2,
                "vemlo-calc: --stock, --kerf, --trim и --min-offcut задают раскрой: нужен --cut" +
                    Usage},
        CutCase{"CutWithOnePipe",
                {"--cut", "--diameter", "20"},
                Order,
                "",
                2,
                "vemlo-calc: --cut и параметры одной трубы не совмещаются" + Usage}),
    [](const testing::TestParamInfo<CutCase>& info) { return info.param.name; });

} // namespace
