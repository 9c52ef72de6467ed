#pragma once

// The cut plan of a list (Раскрой): how many stock bars to buy for the list's
// pipes and how to cut them. The valid rows are grouped by section and alloy,
// each group's pieces (length × count) are laid out on the stock by
// cutting::PlanCuts, and every text a face shows of the plan is made here:
// the reasons, the figures, and the records of its CSV export.

#include "cutting/cut_plan.h"
#include "estimate/csv.h"
#include "estimate/position_list.h"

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

// The cuts of a pattern: "2500×2 + 1200".
std::string PatternText(const cutting::Pattern& pattern);

// The plan as CSV records, a header first: a record for each pattern of each
// group, one with the group's totals, and one for each reason.
std::vector<csv::Record> CutPlanRecords(const CutPlan& plan);

// What a field of those records holds: a text, a figure, or an amount at
// the list's prices, which a face for the customer leaves out under a markup.
enum class CutFieldKind : std::uint8_t { Text, Figure, Cost };
CutFieldKind CutRecordFieldKind(std::size_t column);

} // namespace estimate
