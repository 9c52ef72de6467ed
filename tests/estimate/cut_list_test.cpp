/*
 * Tests that plan bar cuts for a list of round tube rows and report on them. Tube and ListOf build
 * a PositionList from tube rows whose length and count are text. The tests hand it to PlanListCuts
 * with CutSettings that are default or partly changed. They then check the groups by section and
 * alloy, the skipped rows with their reasons, the CSV records, the kerf notes and the purchase
 * text. ReadCutSettings, KerfNote, MillimetresText and CutCostsForCustomer are also checked on
 * their own. Each test builds its own list and settings, so no state is shared between them.
 */
#include "estimate/cut/cut_list.h"
#include "pipe_row.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numeric>
#include <string>
#include <tuple>
#include <utility>

namespace {

using calc::ShapeKind;
using estimate::CutSettings;
using estimate_test::PipeRow;

// A round tube of section Ø20×2 whose length and count are kept as the caller's text, so that
// malformed, fractional or huge values reach the planner unparsed. The default price of 300 is per
// kilogram, as the costs below show. An empty price gives a row whose group has no cost.
estimate::ListRow Tube(std::string length, std::string count, std::string price = "300") {
    estimate::ListRow row = PipeRow("труба", ShapeKind::Round,
                                    {"20", "", "2", "", std::move(length), std::move(count)}, "2");
    // The price is set after PipeRow builds the row, so it overrides whatever price PipeRow gave
    // it.
    row.position.price = std::move(price);
    return row;
}

// Rows are moved into the list by assign; the tests then read the masses through list.values(i)
// and the fault texts through list.faultText(i).
estimate::PositionList ListOf(std::vector<estimate::ListRow> rows) {
    estimate::PositionList list;
    list.assign(std::move(rows));
    return list;
}

// An empty fault means the settings read without complaint.
struct SettingsCase {
    std::string name;
    CutSettings settings;
    std::string fault;
};

// Lets gtest print a failing parameter by its name alone.
std::ostream& operator<<(std::ostream& out, const SettingsCase& c) {
    return out << c.name;
}

class CutSettingsFaults : public testing::TestWithParam<SettingsCase> {};

// Only the fault text is compared; the values read are checked separately.
TEST_P(CutSettingsFaults, SayWhatIsWrong) {
    EXPECT_EQ(estimate::ReadCutSettings(GetParam().settings).fault, GetParam().fault);
}

// The most stock lengths a plan takes, and one more.
constexpr std::size_t MostStocks = cutting::MostStockLengths;
// One past the limit, so that the limit and the step beyond it are both tried.
constexpr std::size_t TooManyStocks = MostStocks + 1;

// Settings come in by value, so each case starts from a default CutSettings and changes only what
// its captureless lambda sets.
CutSettings With(CutSettings settings, void (*change)(CutSettings&)) {
    change(settings);
    return settings;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CutSettingsFaults,
    testing::Values(SettingsCase{"DefaultsRead", {}, ""},
                    SettingsCase{"PointAndCountRead",
                                 With({},
                                      [](CutSettings& s) {
                                          // Each stock entry pairs a length with an on-hand count.
                                          // A decimal point reads like a comma, and an empty count
                                          // reads without a fault.
                                          s.stock = {{"5800.5", "4"}, {"3000", ""}};
                                      }),
                                 ""},
                    SettingsCase{"NoStock", With({}, [](CutSettings& s) { s.stock.clear(); }),
                                 "Не задана длина заготовки"},
                    SettingsCase{"MoreStockLengthsThanTheMost",
                                 With({},
                                      [](CutSettings& s) {
                                          // The stock list is filled with copies of one valid
                                          // entry, so its size alone causes the fault.
                                          s.stock.assign(TooManyStocks, {"6000", ""});
                                      }),
                                 "Больше 20 длин заготовок: раскрой не строится"},
                    SettingsCase{"AsManyStockLengthsAsTheMost",
                                 With({},
                                      [](CutSettings& s) {
                                          // Exactly at the limit still reads, so the bound is
                                          // inclusive.
                                          s.stock.assign(MostStocks, {"6000", ""});
                                      }),
                                 ""},
                    SettingsCase{"StockNotANumber",
                                 With({},
                                      [](CutSettings& s) {
                                          // A unit after the number makes the whole text not a
                                          // number; it is not stripped.
                                          s.stock = {{"6 м", ""}};
                                      }),
                                 "Длина заготовки «6 м» — не число"},
                    SettingsCase{"StockZero",
                                 With({},
                                      [](CutSettings& s) {
                                          // Zero parses as a number but fails the positive-length
                                          // rule, which has its own message.
                                          s.stock = {{"0", ""}};
                                      }),
                                 "Длина заготовки должна быть больше нуля"},
                    SettingsCase{"OnHandFraction",
                                 With({},
                                      [](CutSettings& s) {
                                          // An on-hand count must be whole; the fault quotes the
                                          // text as it was given.
                                          s.stock = {{"6000", "2,5"}};
                                      }),
                                 "Заготовок на складе «2,5» — не целое число"},
                    SettingsCase{"KerfNotANumber", With({}, [](CutSettings& s) { s.kerf = "три"; }),
                                 "Пропил «три» — не число"},
                    SettingsCase{"TrimNegative", With({}, [](CutSettings& s) { s.trim = "-5"; }),
                                 "Торец не может быть отрицательным"},
                    SettingsCase{"MinOffcutEmpty",
                                 With({}, [](CutSettings& s) { s.minOffcut = ""; }),
                                 "Деловой остаток «» — не число"}),
    [](const testing::TestParamInfo<SettingsCase>& info) { return info.param.name; });

// Numbers past a thousand kilometres or a thousand million bars are too
// large, which is no "не число"; far below zero is negative all the same.
INSTANTIATE_TEST_SUITE_P(
    PastTheLargest, CutSettingsFaults,
    testing::Values(SettingsCase{"Stock",
                                 With({},
                                      [](CutSettings& s) {
                                          // Exponent notation parses. 1E10 mm lies past the
                                          // 1000000000 mm limit, so the fault says too large
                                          // rather than not a number.
                                          s.stock = {{"1E10", ""}};
                                      }),
                                 "Длина заготовки «1E10» — больше 1000000000 мм"},
                    SettingsCase{"StockOfTheLargest",
                                 With({},
                                      [](CutSettings& s) {
                                          // 1E9 equals the limit and reads, so the limit is
                                          // inclusive here too.
                                          s.stock = {{"1E9", ""}};
                                      }),
                                 ""},
                    SettingsCase{"OnHand",
                                 With({},
                                      [](CutSettings& s) {
                                          // The on-hand count has the same limit, and its message
                                          // carries no unit.
                                          s.stock = {{"6000", "2E9"}};
                                      }),
                                 "Заготовок на складе «2E9» — больше 1000000000"},
                    SettingsCase{"Kerf", With({}, [](CutSettings& s) { s.kerf = "2E9"; }),
                                 "Пропил «2E9» — больше 1000000000 мм"},
                    SettingsCase{"TrimBelowZero",
                                 With({}, [](CutSettings& s) { s.trim = "-1E10"; }),
                                 "Торец не может быть отрицательным"}),
    [](const testing::TestParamInfo<SettingsCase>& info) { return info.param.name; });

// Lengths are read into hundredths of a millimetre. The stock is rounded down, so a bar is never
// taken as longer than it is. The kerf is rounded up, so it is never taken as thinner than it is.
TEST(CutSettings, RoundToHundredthsTowardsAPlanThatCanBeCut) {
    CutSettings settings;
    // 5999,999 mm is 599999,9 hundredths, which rounds down to 599999.
    settings.stock = {{"5999,999", "1"}};
    // 2,501 mm is 250,1 hundredths, which rounds up to 251.
    settings.kerf = "2,501";
    const estimate::CutSettingsReading reading = estimate::ReadCutSettings(settings);
    ASSERT_EQ(reading.fault, "");
    EXPECT_EQ(reading.stock.at(0).length, 599999);
    EXPECT_EQ(reading.stock.at(0).onHand, 1u);
    EXPECT_EQ(reading.settings.kerf, 251);
    // With no minOffcut given, the default is 50000 hundredths, which is 500 mm.
    EXPECT_EQ(reading.settings.minOffcut, 50000);
    EXPECT_EQ(estimate::MillimetresText(185000), "1850");
    // Hundredths print with a decimal comma and no trailing zeros, so 185050 gives 1850,5 and
    // 185000 gives 1850.
    EXPECT_EQ(estimate::MillimetresText(185050), "1850,5");
    EXPECT_EQ(estimate::MillimetresText(1), "0,01");
    EXPECT_EQ(estimate::MillimetresText(0), "0");
}

// An order of one tube in three lengths, a second tube too long for the
// stock, and rows that cannot be cut: each has its place or its reason.
TEST(PlanListCuts, GroupsBySectionAndAlloyAndSaysWhyRowsAreLeftOut) {
    // Main dimension 40 gives this row its own section Ø40×2. Its 7000 mm length exceeds the
    // default 6000 mm bar, so that group gets a reason instead of bars.
    estimate::ListRow tooLong = Tube("7000", "1");
    tooLong.position.input(calc::PipeInput::MainDimension) = "40";
    // A row without an alloy is skipped, and its reason is the list's own fault text.
    estimate::ListRow noAlloy = Tube("1000", "2");
    noAlloy.position.alloy.reset();
    // Indices 0 to 6: three cuttable Ø20×2 lengths at 0, 1 and 3, tooLong at 2, noAlloy at 4, a
    // zero length at 5 and a fractional count at 6.
    const estimate::PositionList list =
        ListOf({Tube("1850", "14"), Tube("2400", "9"), tooLong, Tube("640", "30"), noAlloy,
                Tube("0", "3"), Tube("500", "1,5")});
    // Empty settings use the defaults, which the reason texts show as a 6000 mm bar and a 3 mm
    // kerf.
    const estimate::CutPlan plan = estimate::PlanListCuts(list, {});
    ASSERT_EQ(plan.settingsFault, "");
    ASSERT_EQ(plan.groups.size(), 3u);

    const estimate::CutGroup& tube = plan.groups[0];
    EXPECT_EQ(tube.section, "Ø20×2");
    EXPECT_EQ(tube.rows, (std::vector<std::size_t>{0, 1, 3}));
    // 14 × 1853 + 9 × 2403 + 30 × 643 with kerfs in bars of 6003: 11,1 bars.
    EXPECT_EQ(tube.plan.bars, 12u);
    EXPECT_TRUE(tube.plan.optimal);
    EXPECT_TRUE(tube.reasons.empty());
    // A pattern lists each piece once but is cut on pattern.bars bars. patternRows[p] therefore
    // holds pattern.bars × pieces.size() row indices, and entry i names the row of piece i mod
    // pieces.size(). That row's Length text must print the same as the piece.
    for (std::size_t p = 0; p < tube.plan.patterns.size(); ++p) {
        const cutting::Pattern& pattern = tube.plan.patterns[p];
        ASSERT_EQ(tube.patternRows[p].size(), pattern.bars * pattern.pieces.size());
        for (std::size_t i = 0; i < tube.patternRows[p].size(); ++i) {
            const std::string& length =
                list.row(tube.patternRows[p][i]).position.input(calc::PipeInput::Length);
            EXPECT_EQ(estimate::MillimetresText(pattern.pieces[i % pattern.pieces.size()]), length);
        }
    }
    // The bought bars weigh 12 × 6 m of the tube; the pieces what the list says.
    const double net =
        list.values(0).pipe.mass + list.values(1).pipe.mass + list.values(3).pipe.mass;
    // The net mass sums the masses of the rows in the group.
    EXPECT_NEAR(tube.netMass, net, 1e-9);
    // The purchased mass scales the net mass by the bought length over the piece length. Twelve
    // 6000 mm bars are 72000 mm, and 25900 + 21600 + 19200 = 66700 mm of pieces.
    EXPECT_NEAR(tube.purchasedMass, net * 72000.0 / (14 * 1850 + 9 * 2400 + 30 * 640), 1e-9);
    ASSERT_TRUE(tube.purchasedCost);
    // Costs are mass times the price of 300; the 0,02 tolerance allows for rounding to kopecks.
    EXPECT_NEAR(*tube.purchasedCost, tube.purchasedMass * 300, 0.02);
    EXPECT_NEAR(*tube.netCost, net * 300, 0.02);

    EXPECT_EQ(plan.groups[1].section, "Ø40×2");
    EXPECT_EQ(plan.groups[1].reasons,
              std::vector<std::string>{"Строка 3. Деталь 7000 мм длиннее заготовки 6000 мм"});
    EXPECT_EQ(plan.groups[1].plan.bars, 0u);
    EXPECT_EQ(plan.groups[2].reasons,
              std::vector<std::string>{"Нет ни одной позиции, которую можно раскроить"});

    // Skipped reasons count rows from one, so row index 4 is reported as «Строка 5».
    ASSERT_EQ(plan.skipped.size(), 3u);
    EXPECT_EQ(plan.skipped[0].row, 4u);
    EXPECT_EQ(plan.skipped[0].reason, "Строка 5. " + list.faultText(4));
    EXPECT_EQ(plan.skipped[1].reason, "Строка 6. Длина «0» — резать нечего");
    EXPECT_EQ(plan.skipped[2].reason, "Строка 7. Количество «1,5» — не целое число штук");
    // Only the first group buys bars, so the plan's total equals its 12.
    EXPECT_EQ(plan.barsBought(), 12u);
}

// The plan cuts lengths in hundredths of a millimetre; the masses and costs
// stay those of the rows, however the first of them rounds.
TEST(PlanListCuts, WeighsTheGroupByAllItsRowsNotTheFirst) {
    // 0,001 mm is below a hundredth. The net mass that follows shows it is cut as 0,01 mm, so the
    // piece is not dropped.
    const estimate::PositionList list = ListOf({Tube("0,001", "1"), Tube("1000", "6")});
    const estimate::CutPlan plan = estimate::PlanListCuts(list, {});
    ASSERT_EQ(plan.groups.size(), 1u);
    const estimate::CutGroup& tube = plan.groups[0];
    ASSERT_EQ(tube.plan.bars, 2u);
    // Row 1 is six pieces of 1000 mm, so its mass over 6000 mm is the tube's mass per millimetre.
    // Both purchased and net masses are measured in it, whatever the first row's own mass is.
    const double perMillimetre = list.values(1).pipe.mass / 6000.0;
    EXPECT_NEAR(tube.purchasedMass, 12000.0 * perMillimetre, 1e-9);
    // The pieces as the plan cuts them: 0,01 mm and six of 1000 mm.
    EXPECT_NEAR(tube.netMass, 6000.01 * perMillimetre, 1e-9);
    ASSERT_TRUE(tube.purchasedCost);
    EXPECT_NEAR(*tube.purchasedCost, tube.purchasedMass * 300, 0.02);
}

// A length or count past the largest is too large, not nothing to cut.
TEST(PlanListCuts, RowsPastTheLargestSaySo) {
    // A length of 2000000000 and a count of 2000000000 both pass the 1000000000 limit and are
    // skipped as too large. A length of 1E9 equals the limit, is planned, and is then too long for
    // the bar.
    const estimate::PositionList list =
        ListOf({Tube("2000000000", "1"), Tube("1000", "2000000000"), Tube("1E9", "1")});
    const estimate::CutPlan plan = estimate::PlanListCuts(list, {});
    ASSERT_EQ(plan.skipped.size(), 2u);
    EXPECT_EQ(plan.skipped[0].reason, "Строка 1. Длина «2000000000» — больше 1000000000 мм");
    EXPECT_EQ(plan.skipped[1].reason, "Строка 2. Количество «2000000000» — больше 1000000000 штук");
    // The largest itself is a length, only longer than the bar.
    EXPECT_EQ(plan.groups.at(0).reasons,
              std::vector<std::string>{"Строка 3. Деталь 1000000000 мм длиннее заготовки 6000 мм"});
}

// A 5998 mm trim with the default 3 mm kerf leaves no room on a 6000 mm bar. The group gets that
// reason instead of a plan, and no net mass is counted.
TEST(PlanListCuts, TrimAndKerfThatLeaveNoRoomAreTheGroupsReason) {
    CutSettings settings;
    settings.trim = "5998";
    const estimate::CutPlan plan = estimate::PlanListCuts(ListOf({Tube("100", "2")}), settings);
    ASSERT_EQ(plan.groups.size(), 1u);
    EXPECT_EQ(
        plan.groups[0].reasons,
        std::vector<std::string>{"Торец 5998 мм и пропил 3 мм не оставляют места на заготовке"});
    EXPECT_EQ(plan.groups[0].netMass, 0.0);
}

// The piece limit counts across all rows of the group: 99999 + 2 = 100001 pieces is past 100000,
// although neither row is past it alone.
TEST(PlanListCuts, TooManyPiecesOfOneTubeAreTheGroupsReason) {
    const estimate::CutPlan plan =
        estimate::PlanListCuts(ListOf({Tube("100", "99999"), Tube("200", "2")}), {});
    EXPECT_EQ(plan.groups.at(0).reasons,
              std::vector<std::string>{
                  "Больше 100000 деталей одного сечения и сплава: раскрой не строится"});
    // A group refused by its reason buys no bars.
    EXPECT_EQ(plan.barsBought(), 0u);
}

// The most count a row may have is refused as the group's reason before
// anything is laid out a piece at a time: no gigabytes for a row of 10^9.
TEST(PlanListCuts, ACountOfABillionIsTheGroupsReasonAndCostsNothing) {
    // Both counts are within the row's limit but past the group's piece limit. The empty
    // patternRows and the zero mass show that no piece was laid out.
    for (const char* count : {"999999999", "1000000000"}) {
        SCOPED_TRACE(count);
        const estimate::CutPlan plan =
            estimate::PlanListCuts(ListOf({Tube("1000", count), Tube("2000", "2")}), {});
        ASSERT_EQ(plan.groups.size(), 1u);
        EXPECT_EQ(plan.groups[0].reasons,
                  std::vector<std::string>{
                      "Больше 100000 деталей одного сечения и сплава: раскрой не строится"});
        EXPECT_TRUE(plan.groups[0].patternRows.empty());
        EXPECT_EQ(plan.groups[0].netMass, 0.0);
    }
}

TEST(PlanListCuts, CancelledKeepsTheGroupsPlannedSoFar) {
    estimate::ListRow other = Tube("2000", "3");
    other.position.input(calc::PipeInput::MainDimension) = "40";
    // With a 100 mm bar and no kerf, two 34 mm pieces fit per bar, and the 35 mm piece needs a bar
    // of its own, giving three bars.
    const estimate::PositionList list = ListOf({Tube("34", "4"), Tube("35", "1"), other});
    CutSettings settings;
    settings.stock = {{"100", ""}};
    settings.kerf = "0";
    // The callback receives the share of work done. It returns true while that share is below a
    // quarter and false after, which cancels the plan.
    const estimate::CutPlan plan =
        estimate::PlanListCuts(list, settings, [](double done) { return done < 0.25; });
    EXPECT_TRUE(plan.cancelled);
    // The second group, of 2000 mm pieces that no bar holds, never began.
    EXPECT_EQ(plan.groups.size(), 2u);
    EXPECT_EQ(plan.groups[0].plan.bars, 3u);
    EXPECT_TRUE(plan.groups[1].reasons.empty());
}

// The export of a plan, record by record.
TEST(CutPlanRecords, HoldPatternsTotalsAndReasons) {
    // One 6000 mm bar is on hand. The first pattern takes it from stock («Со склада» 1), and the
    // second does not.
    CutSettings settings;
    settings.stock = {{"6000", "1"}};
    const estimate::PositionList list =
        ListOf({Tube("2500", "2"), Tube("1200", "1"), Tube("0", "1")});
    const std::vector<estimate::csv::Record> records =
        estimate::CutPlanRecords(estimate::PlanListCuts(list, settings));
    // Offcuts are the bar less the pieces and their kerfs: 6000 − 2 × 2503 = 994 and 6000 − 1203 =
    // 4797. Both are at least the 500 mm minimum, so both are «деловой». 51,7 is 6200 mm of pieces
    // over the 12000 mm of two bars.
    const std::vector<estimate::csv::Record> expected = {
        {"Сечение", "Сплав", "Заготовка, мм", "Заготовок, шт", "Со склада, шт", "Раскрой, мм",
         "Остаток, мм", "Остаток", "Масса, кг", "Стоимость, руб", "Масса деталей, кг",
         "Стоимость деталей, руб", "Использование, %", "Оптимально", "Ошибка", "Примечание"},
        {"Ø20×2", "1010 (АД00)", "6000", "1", "1", "2500×2", "994", "деловой", "", "", "", "", "",
         "", "", ""},
        {"Ø20×2", "1010 (АД00)", "6000", "1", "0", "1200", "4797", "деловой", "", "", "", "", "",
         "", "", ""},
        // 6 m bought at 0,305 kg/m and 300 руб/кг; 6,2 m of pieces.
        {"Ø20×2", "1010 (АД00)", "", "1", "1", "Итого", "", "", "1,83", "549,65", "1,89", "567,97",
         "51,7", "да", "", ""},
        {"", "", "", "", "", "", "", "", "", "", "", "", "", "",
         "Строка 3. Длина «0» — резать нечего", ""},
        // The whole plan's purchase, in the columns of a group's totals.
        {"", "", "", "1", "1", "Всего", "", "", "1,83", "549,65", "1,89", "567,97", "", "", "", ""},
    };
    EXPECT_EQ(records, expected);
}

// The totals record sums the groups; its cost is left empty where a group
// that buys bars has no price, since a part is no price of the purchase.
TEST(CutPlanRecords, EndWithThePlansTotals) {
    // Input 2 is the wall: 3 instead of 2 gives another section, and the empty price leaves that
    // group without a cost.
    estimate::ListRow thick = Tube("6000", "2", "");
    thick.position.inputs[2] = "3";
    // In the first case both rows fall into one group of two bars: 2 × 1,83 kg and 2 × 549,65 руб.
    // In the second, the priced group and the unpriced thick group buy two bars each, four in all,
    // and the cost stays empty.
    for (const auto& [rows, bars, mass, cost] :
         {std::tuple{std::vector{Tube("6000", "1"), Tube("6000", "1")}, "2", "3,66", "1099,30"},
          std::tuple{std::vector{Tube("6000", "2"), thick}, "4", "8,86", ""}}) {
        const estimate::CutPlan plan = estimate::PlanListCuts(ListOf(rows), CutSettings{});
        const estimate::csv::Record& totals = estimate::CutPlanRecords(plan).back();
        // By the header, columns 3, 5, 8 and 9 are «Заготовок, шт», «Раскрой, мм», «Масса, кг» and
        // «Стоимость, руб».
        EXPECT_EQ(totals[3], bars) << mass;
        EXPECT_EQ(totals[5], "Всего");
        EXPECT_EQ(totals[8], mass);
        EXPECT_EQ(totals[9], cost);
    }
}

// Lengths are in cutting::Length hundredths. The settings' first two values are the kerf and the
// trim, as the note texts show. longest is the greatest piece length at which the count that fits
// without the kerf also fits with it.
struct KerfCase {
    std::string name;
    cutting::Length piece;
    cutting::Length stock;
    cutting::Settings settings;
    std::string note;
    cutting::Length longest = 0; // the note's length
};

std::ostream& operator<<(std::ostream& out, const KerfCase& c) {
    return out << c.name;
}

class KerfNotes : public testing::TestWithParam<KerfCase> {};

// One millimetre in hundredths, so 3000 * Mm is 3000 mm and 299850 is 2998,5 mm.
constexpr cutting::Length Mm = cutting::Millimetre;

// The note's length is the solver's own limit: as many pieces of it go to
// one bar, and of a hundredth more they do not.
TEST_P(KerfNotes, NameTheLengthThatFitsWithTheKerf) {
    const KerfCase& c = GetParam();
    const std::string note = estimate::KerfNote(c.piece, c.stock, c.settings);
    EXPECT_EQ(note, c.note);
    if (note.empty())
        return;
    EXPECT_TRUE(note.ends_with(" до " + estimate::MillimetresText(c.longest) + " мм"));
    // fit is the count per bar without a kerf: the stock less the trim, divided by the piece. For
    // 6000 mm and 3000 mm that is 2. At longest, fit pieces take one bar; one hundredth longer,
    // they take two.
    const auto fit = static_cast<std::size_t>((c.stock - c.settings.trim) / c.piece);
    for (const auto& [length, bars] :
         {std::pair{c.longest, std::size_t{1}}, std::pair{c.longest + 1, std::size_t{2}}}) {
        cutting::Problem problem;
        problem.pieces = {{length, fit}};
        problem.stock = {{c.stock, 0}};
        problem.settings = c.settings;
        EXPECT_EQ(cutting::PlanCuts(problem).bars, bars) << length;
    }
}

// A kerf is counted between neighbouring pieces. Three pieces of 1998,33 mm with two 2,5 mm kerfs
// take 5999,99 mm, while 1998,34 mm would take 6000,02 mm. The last four cases need no note: the
// piece already fits, fits once either way, has no kerf, or is longer than the bar.
INSTANTIATE_TEST_SUITE_P(
    Cases, KerfNotes,
    testing::Values(
        KerfCase{"FitsOnlyWithoutTheKerf",
                 3000 * Mm,
                 6000 * Mm,
                 {3 * Mm, 0, 0},
                 "Деталь 3000 мм: с пропилом 3 мм из заготовки 6000 мм выходит 1 шт. вместо 2; "
                 "по 2 шт. выйдут при длине до 2998,5 мм",
                 299850},
        KerfCase{"ThreeToABarInHundredths",
                 2000 * Mm,
                 6000 * Mm,
                 {250, 0, 0},
                 "Деталь 2000 мм: с пропилом 2,5 мм из заготовки 6000 мм выходит 2 шт. вместо 3; "
                 "по 3 шт. выйдут при длине до 1998,33 мм",
                 199833},
        KerfCase{"TheTrimTakesItsShare",
                 3000 * Mm,
                 6010 * Mm,
                 {3 * Mm, 10 * Mm, 0},
                 "Деталь 3000 мм: с пропилом 3 мм из заготовки 6010 мм выходит 1 шт. вместо 2; "
                 "по 2 шт. выйдут при длине до 2998,5 мм",
                 299850},
        KerfCase{"FitsExactlyWithTheKerf", 299850, 6000 * Mm, {3 * Mm, 0, 0}, ""},
        KerfCase{"FitsNeither", 3100 * Mm, 6000 * Mm, {3 * Mm, 0, 0}, ""},
        KerfCase{"NoKerf", 3000 * Mm, 6000 * Mm, {0, 0, 0}, ""},
        KerfCase{"LongerThanTheBar", 6001 * Mm, 6000 * Mm, {3 * Mm, 0, 0}, ""}),
    [](const testing::TestParamInfo<KerfCase>& info) { return info.param.name; });

// A group notes the kerf only where it costs bars: twenty pieces of 3000 mm
// take twenty bars, not ten; one piece takes one bar either way, and seven of
// 1000 mm two bars, five or six to a bar.
TEST(CutGroupNotes, OnlyWhereTheKerfCostsBars) {
    // Seven 1000 mm pieces fit five to a bar with the kerf (5 × 1000 + 4 × 3 = 5012, while six
    // take 6015). Either way they take two bars, so no note is added.
    for (const auto& [length, count, notes, bars] :
         {std::tuple{"3000", "20", std::size_t{1}, std::size_t{20}},
          std::tuple{"3000", "1", std::size_t{0}, std::size_t{1}},
          std::tuple{"1000", "7", std::size_t{0}, std::size_t{2}}}) {
        const estimate::CutPlan plan =
            estimate::PlanListCuts(ListOf({Tube(length, count)}), CutSettings{});
        ASSERT_EQ(plan.groups.size(), 1u);
        EXPECT_EQ(plan.groups[0].notes.size(), notes) << length << "×" << count;
        EXPECT_EQ(plan.groups[0].plan.bars, bars);
    }
    const estimate::CutPlan plan =
        estimate::PlanListCuts(ListOf({Tube("3000", "20")}), CutSettings{});
    // The group's kerf note is exported in column 15, «Примечание», as the same text KerfNote
    // gives.
    EXPECT_EQ(estimate::CutPlanRecords(plan).at(3).at(15),
              estimate::KerfNote(3000 * Mm, 6000 * Mm, {3 * Mm, 0, 0}));
}

// The answer first, with the noun in its form for the count.
TEST(PurchaseText, CountsBarsInTheirRussianForm) {
    // Russian plurals: 1 and 21 take «пруток», 2 and 22 take «прутка», and 5, 11 and 112 take
    // «прутков», since 11 to 14 are the exception. The rows have no price, so the text carries no
    // rubles. rfind at 0 checks only the prefix.
    for (const auto& [count, bars] :
         {std::pair{"1", "1 пруток"}, std::pair{"2", "2 прутка"}, std::pair{"5", "5 прутков"},
          std::pair{"11", "11 прутков"}, std::pair{"21", "21 пруток"}, std::pair{"22", "22 прутка"},
          std::pair{"112", "112 прутков"}}) {
        const estimate::CutPlan plan =
            estimate::PlanListCuts(ListOf({Tube("6000", count, "")}), CutSettings{});
        const std::string text = estimate::PurchaseText(plan);
        EXPECT_EQ(text.rfind("Купить: " + std::string(bars) + " по 6000 мм, ", 0), 0u) << text;
        EXPECT_EQ(text.find("руб"), std::string::npos) << text;
    }
}

// The 5000 mm piece goes to the 6000 mm bar and the 2500 mm piece to the 3000 mm bar, so each
// length is named. The second argument false drops the cost.
TEST(PurchaseText, NamesEveryStockLengthAndTheCost) {
    CutSettings settings;
    settings.stock = {{"6000", ""}, {"3000", ""}};
    const estimate::CutPlan two =
        estimate::PlanListCuts(ListOf({Tube("5000", "1"), Tube("2500", "1")}), settings);
    EXPECT_EQ(estimate::PurchaseText(two),
              "Купить: 1 пруток по 6000 мм и 1 пруток по 3000 мм, 2,75 кг, 824,48 руб");
    EXPECT_EQ(estimate::PurchaseText(two, false),
              "Купить: 1 пруток по 6000 мм и 1 пруток по 3000 мм, 2,75 кг");
    // Three bars on hand cover the two 6000 mm pieces, so the text says there is nothing to buy.
    settings.stock = {{"6000", "3"}};
    EXPECT_EQ(estimate::PurchaseText(estimate::PlanListCuts(ListOf({Tube("6000", "2")}), settings)),
              "Покупать нечего: хватит прутков со склада");
}

// Only a list without a markup or discount shows the customer the plan's
// costs, which are at the list's prices.
TEST(CutCostsForCustomer, OnlyWithoutAMarkup) {
    // Only an empty markup or "0" shows the costs. A positive, negative or non-numeric markup
    // hides them.
    for (const auto& [markup, shown] :
         {std::pair{"", true}, std::pair{"0", true}, std::pair{"5", false}, std::pair{"-10", false},
          std::pair{"пять", false}}) {
        estimate::Offer offer;
        offer.markup = markup;
        EXPECT_EQ(estimate::CutCostsForCustomer(offer), shown) << markup;
    }
}

} // namespace
