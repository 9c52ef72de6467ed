// What the window and the sheet show of a cut plan: each pattern as a bar with
// its pieces labelled by position and length, its caption, the group's
// figures and the purchase; and the plan's CSV file.

#include "estimate/cut/cut_view.h"
#include "estimate/formats/csv.h"
#include "tests/estimate/pipe_row.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using estimate_test::PipeRow;

// Two round pipe rows with the same section and alloy 32, each priced at 400: three pieces of 2000
// mm and two of 1500 mm, 9000 mm in all. The input order matches the document test's fields (size,
// height, wall, radius, length, count), so the fifth text is the length and the sixth the count.
estimate::PositionList TwoLengths() {
    estimate::ListRow longer =
        PipeRow("Стойка", calc::ShapeKind::Round, {"20", "", "2", "", "2000", "3"}, "2", 32);
    longer.position.price = "400";
    estimate::ListRow shorter =
        PipeRow("Ригель", calc::ShapeKind::Round, {"20", "", "2", "", "1500", "2"}, "2", 32);
    shorter.position.price = "400";
    estimate::PositionList list;
    list.assign({longer, shorter});
    return list;
}

// Returns the first bar of the group holding a piece with exactly this label, or null if none
// does. The pointer points into group.bars and is valid only while the view lives.
const estimate::CutBarView* BarWith(const estimate::CutGroupView& group, std::string_view label) {
    for (const estimate::CutBarView& bar : group.bars)
        for (const estimate::CutPieceView& piece : bar.pieces)
            if (piece.label == label)
                return &bar;
    return nullptr;
}

// 3 × 2000 and 2 × 1500 mm on 6000 mm bars without kerf: two bars, the
// second with a usable offcut of 3000 mm, the first bar from the rack.
TEST(CutView, LabelsPiecesAndWordsTheFigures) {
    estimate::CutSettings settings;
    settings.stock = {{"6000", "1"}};
    settings.kerf = "0";
    const estimate::CutPlan plan = estimate::PlanListCuts(TwoLengths(), settings);
    const estimate::CutPlanView view = estimate::CutPlanViewOf(plan, settings);
    EXPECT_EQ(view.fault, "");
    EXPECT_EQ(view.settings, "Заготовки: 6000 мм (на складе 1); пропил 0 мм; торцовка 0 мм; "
                             "деловой остаток от 500 мм");
    // Both positions share one section and alloy, so all their pieces fall into a single group.
    ASSERT_EQ(view.groups.size(), 1u);
    const estimate::CutGroupView& group = view.groups[0];
    EXPECT_EQ(group.title, "Ø20×2 · 1560 (АМг6)");

    // Looking bars up by label keeps the test free of the order in which the plan lists its bars.
    const estimate::CutBarView* full = BarWith(group, "№1 2000");
    const estimate::CutBarView* rest = BarWith(group, "№2 1500");
    ASSERT_TRUE(full && rest && full != rest);
    EXPECT_EQ(full->pieces.size(), 3u);
    EXPECT_EQ(full->pieces[0].tip, "Позиция №1: 2000 мм");
    EXPECT_EQ(full->stock, 6000 * cutting::Millimetre);
    EXPECT_EQ(rest->offcut, 3000 * cutting::Millimetre);
    EXPECT_TRUE(rest->usableOffcut);
    EXPECT_NE(full->caption.find("без остатка"), std::string::npos) << full->caption;
    EXPECT_NE(rest->caption.find("остаток 3000 мм, деловой"), std::string::npos) << rest->caption;
    // Only one of the two captions has to name the stock, so joining them checks that without
    // fixing which bar came from it.
    const std::string fromHand = full->caption + rest->caption;
    EXPECT_NE(fromHand.find("(со склада 1)"), std::string::npos) << fromHand;

    const auto has = [](const std::vector<std::string>& lines, std::string_view line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has(group.lines, "Прутков 6000 мм: 2 (со склада 1, купить 1)"));
    // 9000 mm of pieces on 2 × 6000 = 12000 mm of bars is 75 %. Since 9000 mm cannot fit on one
    // 6000 mm bar, two bars is the least possible.
    EXPECT_TRUE(has(group.lines, "Использование металла: 75 %"));
    EXPECT_TRUE(has(group.lines, "План оптимален: меньше прутков не бывает"));
    EXPECT_TRUE(has(view.totals, "Купить прутков: 1"));
    EXPECT_EQ(view.totals.size(), 3u); // bars, masses, costs
}

// Pieces of one length from two positions share their place on the bar.
TEST(CutView, PiecesOfTheSameLengthNameEveryPosition) {
    estimate::PositionList list;
    list.assign({PipeRow("", calc::ShapeKind::Round, {"20", "", "2", "", "3000", "1"}, "2", 32),
                 PipeRow("", calc::ShapeKind::Round, {"20", "", "2", "", "3000", "3"}, "2", 32)});
    estimate::CutSettings settings;
    settings.kerf = "0";
    const estimate::CutPlanView view =
        estimate::CutPlanViewOf(estimate::PlanListCuts(list, settings), settings);
    ASSERT_EQ(view.groups.size(), 1u);
    ASSERT_EQ(view.groups[0].bars.size(), 1u);
    // Counts 1 and 3 of the same 3000 mm length: the piece's label lists both position numbers
    // before the single length.
    EXPECT_EQ(view.groups[0].bars[0].pieces[0].label, "№1, №2 3000");
}

// The customer's view under a markup carries no figure at the list's prices,
// while the supplier's keeps them; the rest is the same.
TEST(CutView, WithoutCostsHasNoAmountAtTheListsPrices) {
    const estimate::CutPlan plan = estimate::PlanListCuts(TwoLengths(), {});
    const estimate::CutPlanView supplier = estimate::CutPlanViewOf(plan, {});
    // The third argument false asks for the customer's view. Otherwise both calls take the same
    // plan and empty settings.
    const estimate::CutPlanView customer = estimate::CutPlanViewOf(plan, {}, false);
    const auto texts = [](const estimate::CutPlanView& view) {
        std::vector<std::string> all = view.totals;
        all.push_back(view.purchase);
        for (const estimate::CutGroupView& group : view.groups)
            all.insert(all.end(), group.lines.begin(), group.lines.end());
        return all;
    };
    const auto withRoubles = [](const std::vector<std::string>& lines) {
        return std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            // Counts every line that mentions roubles at all, so any amount in the totals, the
            // purchase or a group's lines shows up.
            return line.find("руб") != std::string::npos;
        });
    };
    EXPECT_EQ(withRoubles(texts(supplier)), 3); // the purchase, the group's, the totals'
    EXPECT_EQ(withRoubles(texts(customer)), 0);
    // The customer's purchase still opens with the count and length of the bars to buy; only the
    // money is left out.
    EXPECT_EQ(customer.purchase.rfind("Купить: 2 прутка по 6000 мм, ", 0), 0u) << customer.purchase;
    EXPECT_EQ(customer.groups.size(), supplier.groups.size());
    EXPECT_EQ(customer.groups[0].bars.size(), supplier.groups[0].bars.size());
}

TEST(CutView, WrongSettingsGiveTheirReasonAndNoFigures) {
    estimate::CutSettings settings;
    // A kerf that is no number makes the settings unreadable. The view then carries
    // ReadCutSettings' own message instead of any group or total.
    settings.kerf = "три";
    const estimate::CutPlanView view =
        estimate::CutPlanViewOf(estimate::PlanListCuts(TwoLengths(), settings), settings);
    EXPECT_EQ(view.fault, estimate::ReadCutSettings(settings).fault);
    EXPECT_NE(view.fault, "");
    EXPECT_TRUE(view.groups.empty());
    EXPECT_TRUE(view.totals.empty());
}

TEST(CutView, CsvIsTheRecordsWithAByteOrderMarkSemicolonsAndCrlf) {
    const estimate::CutPlan plan = estimate::PlanListCuts(TwoLengths(), {});
    const std::string bytes = estimate::CutPlanCsv(plan);
    ASSERT_TRUE(bytes.starts_with(estimate::csv::ByteOrderMark));
    estimate::csv::Reader reader = estimate::csv::ReaderOf(bytes);
    std::vector<estimate::csv::Record> read;
    estimate::csv::Record record;
    // Reads the records back one at a time until the reader reports no more.
    while (reader.next(record))
        read.push_back(record);
    EXPECT_EQ(read, estimate::CutPlanRecords(plan));
    EXPECT_NE(bytes.find(";"), std::string::npos);
    // The first line feed must sit right after a carriage return, so the first line ends in CR LF.
    // A bare LF would fail the equality.
    EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1);
}

} // namespace
