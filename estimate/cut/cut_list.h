#pragma once

// The cut plan of a list (Раскрой): how many stock bars to buy for the list's
// pipes and how to cut them. The valid rows are grouped by section and alloy,
// each group's pieces (length × count) are laid out on the stock by
// cutting::PlanCuts, and every text a face shows of the plan is made here:
// the reasons, the figures, and the records of its CSV export.

#include "cutting/cut_plan.h"
#include "estimate/formats/csv.h"
#include "estimate/list/position_list.h"
#include "estimate/offer/offer.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace estimate {

// The settings of a plan as the user types them: millimetres with a decimal
// comma (or point), as the list keeps its numbers.
struct CutStockText {
    std::string length;
    std::string onHand; // bars on hand; empty: none
    friend bool operator==(const CutStockText&, const CutStockText&) = default;
};
struct CutSettings {
    std::vector<CutStockText> stock{{"6000", {}}};
    std::string kerf = "3";
    std::string trim = "0";
    // Offcuts at least this long are kept as usable stock; 500 mm is about
    // the shortest piece that a cut order still asks for and a rack keeps.
    std::string minOffcut = "500";
    friend bool operator==(const CutSettings&, const CutSettings&) = default;
};

// The settings read as numbers, or why they cannot be, in Russian.
struct CutSettingsReading {
    std::vector<cutting::Stock> stock;
    cutting::Settings settings;
    std::string fault; // empty when they can be read
};
CutSettingsReading ReadCutSettings(const CutSettings& settings);

// A length in millimetres as every face shows it: "1850", "1850,5".
std::string MillimetresText(cutting::Length length);

// The plan of one section and alloy.
struct CutGroup {
    std::string section; // SectionText
    std::string alloy;   // AlloyText
    // The list's rows whose pieces the group cuts, in the list's order; the
    // problem's pieces stand for them one to one.
    std::vector<std::size_t> rows;
    cutting::Problem problem;
    cutting::Plan plan;
    // For each of plan.patterns, the row of every piece of every bar cut so:
    // bar b's piece i is rows[b * pattern.pieces.size() + i].
    std::vector<std::vector<std::size_t>> patternRows;
    // Why pieces are left out of the plan, one text for each cause; empty
    // when every piece has its place.
    std::vector<std::string> reasons;
    // Where the kerf costs bars: pieces that would go more to a bar without
    // it, and the length at which they would go as many with it (KerfNote).
    std::vector<std::string> notes;

    double decimals = 0.0;               // the most its rows round to, for the masses' texts
    double netMass = 0.0;                // kg, the pieces planned
    double purchasedMass = 0.0;          // kg, the bars bought
    std::optional<double> netCost;       // nothing without a price
    std::optional<double> purchasedCost; // the bought bars' share of it
};

// A row that has no place in any group, and why: "Строка 3. …".
struct CutSkippedRow {
    std::size_t row = 0;
    std::string reason;
};

// The offcuts of a group, longest first, equal ones counted together.
struct CutOffcut {
    cutting::Length length = 0;
    std::size_t count = 0;
    bool usable = false; // at least the minimum usable offcut: kept as stock
};
std::vector<CutOffcut> OffcutsOf(const CutGroup& group);
// "деловой" for a usable offcut, "отход" for scrap, empty for none.
std::string_view OffcutKindText(const CutOffcut& offcut);

struct CutPlan {
    std::string settingsFault;    // the settings cannot be read: no plan at all
    std::vector<CutGroup> groups; // by section, then alloy, as the list first names them
    std::vector<CutSkippedRow> skipped;
    bool cancelled = false; // the progress said stop: the groups planned so far

    std::size_t barsBought() const;
};

// The plan of a list. `progress` is told how far all groups have gone, and
// stops the search when it answers false.
CutPlan PlanListCuts(const PositionList& list, const CutSettings& settings,
                     const cutting::Progress& progress = {});

// Pieces of `piece` that go `fit` to a bar of `room` (its length less the
// trim) without the kerf and fewer with it, and the longest piece that goes
// `fit` with the kerf between neighbours, as the solver cuts: "Деталь
// 3000 мм: с пропилом 3 мм из заготовки 6000 мм выходит 1 шт. вместо 2; по
// 2 шт. выйдут при длине до 2998,5 мм". Empty where the kerf costs no piece
// of a bar, or where no length would do.
std::string KerfNote(cutting::Length piece, cutting::Length stock,
                     const cutting::Settings& settings);

// A group's masses, costs and utilisation as every face shows them: the masses rounded
// to the group's decimals (at least two significant digits), the costs to
// the kopeck; a cost is empty without prices.
struct CutGroupTexts {
    std::string purchasedMass;
    std::string purchasedCost;
    std::string netMass;
    std::string netCost;
    // The pieces' length as a share of the bars cut, on hand ones too, in
    // per cent with one decimal; empty without bars.
    std::string utilisation;
};
CutGroupTexts GroupTexts(const CutGroup& group);

// The purchase of the whole plan: the bars bought of each stock length,
// their mass and cost. The cost only where every group that buys bars has
// one, since a sum of some groups is no price of the purchase.
struct CutPlanTotals {
    struct Bought {
        cutting::Length stock = 0;
        std::size_t bars = 0;
    };
    std::vector<Bought> bought; // in the order of the settings, none of zero bars
    std::size_t barsBought = 0;
    std::size_t barsFromHand = 0;
    double decimals = 0.0; // the most of any group
    double purchasedMass = 0.0;
    double netMass = 0.0;
    std::optional<double> purchasedCost;
    std::optional<double> netCost;
};
CutPlanTotals TotalsOf(const CutPlan& plan);
// The totals' masses and costs as GroupTexts words a group's, to the most
// decimals of any group; no utilisation.
CutGroupTexts TotalsTexts(const CutPlanTotals& totals);

// Whether a face for the customer of `offer` shows the plan's costs. They are
// at the list's prices, and under a markup or a discount a customer would
// read it off them beside the offer's amounts; so then, and while the markup
// is no number, they are left out. The "Раскрой" window is the supplier's and
// shows them always.
bool CutCostsForCustomer(const Offer& offer);

// The answer first: "Купить: 20 прутков по 6000 мм, 96,4 кг, 28 645,47 руб",
// with every stock length bought ("5 прутков по 6000 мм и 1 пруток по
// 3000 мм"), the cost only where `costs` and the plan has one. "Покупать
// нечего: хватит прутков со склада" where the bars on hand cut it all; empty
// without bars.
std::string PurchaseText(const CutPlan& plan, bool costs = true);

// The cuts of a pattern: "2500×2 + 1200".
std::string PatternText(const cutting::Pattern& pattern);

// The plan as CSV records, a header first: a record for each pattern of each
// group, one with the group's totals, one for each reason and note, the rows
// in no group, and last the totals of the whole plan ("Всего").
std::vector<csv::Record> CutPlanRecords(const CutPlan& plan);

// What a field of those records holds: a text, a figure, or an amount at
// the list's prices, which a face for the customer leaves out under a markup.
enum class CutFieldKind : std::uint8_t { Text, Figure, Cost };
CutFieldKind CutRecordFieldKind(std::size_t column);

} // namespace estimate
