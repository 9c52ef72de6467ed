/*
 * Turns a cut plan into the texts of its window and into a CSV file. CutPlanViewOf drives it: a
 * settings fault alone stops it; otherwise it writes the settings line and the purchase answer.
 * Then, for each group, it writes a title, summary lines (GroupLines) and one bar view per pattern
 * (BarOf), and keeps the group's reasons and notes. Along the way it adds up the totals of the
 * whole plan. The CSV text is a byte order mark followed by every record of CutPlanRecords.
 */
#include "estimate/cut/cut_view.h"

#include "calc/count_text.h"
#include "estimate/list/value_texts.h"

#include <algorithm>

namespace estimate {
namespace {

std::string Millimetres(cutting::Length length) {
    return MillimetresText(length) + " мм";
}

std::string Kilograms(double mass, double decimals) {
    return Grouped(RoundedText(mass, ShownDecimals(mass, decimals))) + " кг";
}

std::string Roubles(double amount) {
    return Grouped(MoneyText(amount)) + " руб";
}

// Rows count from zero but positions are shown from one: row 2 becomes "№3".
std::string PositionMark(std::size_t row) {
    return "№" + calc::TextFromCount(row + 1);
}

// The positions whose pieces stand at place `piece` of the pattern's bars,
// each once: "№3" or "№3, №5".
std::string PositionsAt(const std::vector<std::size_t>& rows, std::size_t piecesPerBar,
                        std::size_t piece) {
    // A bar's pieces lie in `rows` one bar after another, so stepping by piecesPerBar from `piece`
    // visits that place on every bar. With two pieces a bar and rows {4, 7, 4, 9}, place 0 gives
    // "№5" and place 1 gives "№8, №10". Each row is kept once, then sorted into list order.
    std::vector<std::size_t> found;
    for (std::size_t at = piece; at < rows.size(); at += piecesPerBar) {
        if (std::find(found.begin(), found.end(), rows[at]) == found.end())
            found.push_back(rows[at]);
    }
    std::sort(found.begin(), found.end());
    std::string text;
    for (const std::size_t row : found)
        text += (text.empty() ? "" : ", ") + PositionMark(row);
    return text;
}

CutBarView BarOf(const CutGroup& group, std::size_t index) {
    const cutting::Pattern& pattern = group.plan.patterns[index];
    const cutting::Problem& problem = group.problem;
    CutBarView bar;
    bar.stock = problem.stock[pattern.stock].length;
    bar.trim = problem.settings.trim;
    bar.kerf = problem.settings.kerf;
    bar.offcut = pattern.offcut;
    // A bar with no offcut is never usable, even when the minimum offcut is zero.
    bar.usableOffcut = pattern.offcut > 0 && pattern.offcut >= problem.settings.minOffcut;
    const std::vector<std::size_t>& rows = group.patternRows[index];
    for (std::size_t i = 0; i < pattern.pieces.size(); ++i) {
        const std::string positions = PositionsAt(rows, pattern.pieces.size(), i);
        // Each piece carries its length, a short label ("№3 1850") and a full one ("Позиция №3:
        // 1850 мм").
        bar.pieces.push_back({pattern.pieces[i],
                              positions + " " + MillimetresText(pattern.pieces[i]),
                              "Позиция " + positions + ": " + Millimetres(pattern.pieces[i])});
    }
    // The caption reads, for example, "6000 мм × 4 (со склада 1) · остаток 320 мм, отход" when the
    // minimum usable offcut is 500 mm.
    bar.caption = Millimetres(bar.stock) + " × " + calc::TextFromCount(pattern.bars);
    if (pattern.fromHand > 0)
        bar.caption += " (со склада " + calc::TextFromCount(pattern.fromHand) + ")";
    bar.caption += " · ";
    // OffcutKindText has no word for a missing offcut, so this branch supplies "без остатка".
    if (pattern.offcut <= 0)
        bar.caption += "без остатка";
    else
        bar.caption +=
            "остаток " + Millimetres(pattern.offcut) + ", " +
            std::string(OffcutKindText({pattern.offcut, pattern.bars, bar.usableOffcut}));
    return bar;
}

std::vector<std::string> GroupLines(const CutGroup& group, bool costs) {
    const cutting::Problem& problem = group.problem;
    const cutting::Plan& plan = group.plan;
    std::vector<std::string> lines;
    // A group whose pieces are all left out gets no lines; its reasons alone explain it.
    if (plan.patterns.empty())
        return lines;
    // Bars are summed per stock length over all patterns and listed in the settings' order,
    // skipping lengths no pattern cuts. Patterns of 3 bars (1 on hand) and 2 bars of 6000 mm give
    // "Прутков 6000 мм: 5 (со склада 1, купить 4)". Where every bar comes from hand, the "купить"
    // part is dropped.
    for (std::size_t stock = 0; stock < problem.stock.size(); ++stock) {
        std::size_t bars = 0;
        std::size_t fromHand = 0;
        for (const cutting::Pattern& pattern : plan.patterns) {
            if (pattern.stock == stock) {
                bars += pattern.bars;
                fromHand += pattern.fromHand;
            }
        }
        if (bars == 0)
            continue;
        std::string line = "Прутков " + Millimetres(problem.stock[stock].length) + ": " +
                           calc::TextFromCount(bars);
        if (fromHand > 0)
            line += " (со склада " + calc::TextFromCount(fromHand) +
                    (bars > fromHand ? ", купить " + calc::TextFromCount(bars - fromHand) : "") +
                    ")";
        lines.push_back(std::move(line));
    }
    const CutGroupTexts texts = GroupTexts(group);
    lines.push_back("Использование металла: " + texts.utilisation + " %");
    lines.push_back("Масса: закупка " + Grouped(texts.purchasedMass) + " кг, в деле " +
                    Grouped(texts.netMass) + " кг");
    // The cost line needs the caller to allow costs and both amounts to be known.
    if (costs && !texts.purchasedCost.empty() && !texts.netCost.empty())
        lines.push_back("Стоимость: закупка " + Grouped(texts.purchasedCost) + " руб, в деле " +
                        Grouped(texts.netCost) + " руб");
    // Without a proof of optimality, the solver's lower bound shows how far the plan might still
    // be from the best.
    lines.push_back(plan.optimal ? "План оптимален: меньше прутков не бывает"
                                 : "Оптимальность не доказана (нижняя граница: " +
                                       calc::TextFromCount(plan.lowerBoundBars) + ")");
    return lines;
}

std::string SettingsLine(const CutSettings& settings) {
    const CutSettingsReading reading = ReadCutSettings(settings);
    // Unreadable settings give no line.
    if (!reading.fault.empty())
        return {};
    std::string stock;
    for (const cutting::Stock& bar : reading.stock) {
        stock += (stock.empty() ? "" : ", ") + Millimetres(bar.length);
        if (bar.onHand > 0)
            stock += " (на складе " + calc::TextFromCount(bar.onHand) + ")";
    }
    return "Заготовки: " + stock + "; пропил " + Millimetres(reading.settings.kerf) +
           "; торцовка " + Millimetres(reading.settings.trim) + "; деловой остаток от " +
           Millimetres(reading.settings.minOffcut);
}

} // namespace

CutPlanView CutPlanViewOf(const CutPlan& plan, const CutSettings& settings, bool costs) {
    CutPlanView view;
    view.fault = plan.settingsFault;
    // When the settings cannot be read there is no plan, so the view holds only the fault.
    if (!view.fault.empty())
        return view;
    view.settings = SettingsLine(settings);
    view.purchase = PurchaseText(plan, costs);
    double decimals = 0.0; // the most of any group
    double purchasedMass = 0.0;
    double netMass = 0.0;
    double purchasedCost = 0.0;
    double netCost = 0.0;
    bool totalCosts = false;
    for (const CutGroup& group : plan.groups) {
        CutGroupView shown;
        shown.title = group.section + " · " + group.alloy;
        shown.lines = GroupLines(group, costs);
        for (std::size_t i = 0; i < group.plan.patterns.size(); ++i)
            shown.bars.push_back(BarOf(group, i));
        shown.reasons = group.reasons;
        shown.notes = group.notes;
        view.groups.push_back(std::move(shown));
        // The totals round to the most decimals of any group, so no group's mass is shown coarser
        // in the sum than on its own.
        decimals = std::max(decimals, group.decimals);
        purchasedMass += group.purchasedMass;
        netMass += group.netMass;
        if (group.purchasedCost && group.netCost) {
            totalCosts = true;
            purchasedCost += *group.purchasedCost;
            netCost += *group.netCost;
        }
    }
    // The note on cancelling comes before the figures, since they cover only the groups planned
    // before the stop.
    if (plan.cancelled)
        view.totals.push_back("Расчёт остановлен: показаны группы, рассчитанные до остановки");
    view.totals.push_back("Купить прутков: " + calc::TextFromCount(plan.barsBought()));
    view.totals.push_back("Масса закупки: " + Kilograms(purchasedMass, decimals) + ", в деле " +
                          Kilograms(netMass, decimals));
    if (costs && totalCosts)
        view.totals.push_back("Стоимость закупки: " + Roubles(purchasedCost) + ", в деле " +
                              Roubles(netCost));
    for (const CutSkippedRow& skipped : plan.skipped)
        view.skipped.push_back(skipped.reason);
    return view;
}

std::string CutPlanCsv(const CutPlan& plan) {
    // The byte order mark goes first, before any record.
    std::string out(csv::ByteOrderMark);
    for (const csv::Record& record : CutPlanRecords(plan))
        csv::AppendRecord(out, record);
    return out;
}

} // namespace estimate
