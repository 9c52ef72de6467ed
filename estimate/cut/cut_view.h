#pragma once

// What the faces show of a cut plan besides its CSV records: the captions of
// the window and of the sheet's "Раскрой" section, and each distinct pattern
// as a bar to draw to scale, with its pieces labelled. The window and the
// sheet lay these texts out and paint the bars; they word nothing themselves.

#include "cutting/cut_plan.h"
#include "estimate/cut/cut_list.h"

#include <string>
#include <string_view>
#include <vector>

namespace estimate {

inline constexpr std::string_view CutHeading = "Раскрой";

struct CutPieceView {
    cutting::Length length = 0;
    std::string label; // "№3 1850": the position and the length, on the bar
    std::string tip;   // "Позиция №3: 1850 мм", where the label does not fit
};

// One pattern: a bar as the saw cuts it, from its trimmed end on.
struct CutBarView {
    cutting::Length stock = 0;
    cutting::Length trim = 0;
    cutting::Length kerf = 0;
    std::vector<CutPieceView> pieces; // along the bar, longest first
    cutting::Length offcut = 0;
    bool usableOffcut = false;
    // "6000 мм × 4 (со склада 1) · остаток 650 мм, деловой"
    std::string caption;
};

struct CutGroupView {
    std::string title;              // "Ø20×2 · 1560 (АМг6)"
    std::vector<std::string> lines; // bars by length, utilisation, mass, cost, optimality
    std::vector<CutBarView> bars;
    std::vector<std::string> reasons;
    std::vector<std::string> notes; // where the kerf costs bars
};

struct CutPlanView {
    std::string settings; // "Заготовки: 6000 мм; пропил 3 мм; …", empty when they are wrong
    std::string fault;    // why there is no plan at all
    std::string purchase; // the answer first: PurchaseText
    std::vector<CutGroupView> groups;
    std::vector<std::string> totals;  // the purchase of the whole list
    std::vector<std::string> skipped; // the rows in no group, with why
};

// The plan's view; without `costs` (CutCostsForCustomer) no figure at the
// list's prices: the costs of the groups, of the purchase and of the totals.
CutPlanView CutPlanViewOf(const CutPlan& plan, const CutSettings& settings, bool costs = true);

// The plan's CSV file, as the list's export writes one: UTF-8 with a byte
// order mark, ";" between fields, CRLF; the records of CutPlanRecords.
std::string CutPlanCsv(const CutPlan& plan);

} // namespace estimate
