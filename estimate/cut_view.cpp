/*
 * Turns a computed cut plan into the texts and bar drawings the faces show. CutPlanViewOf walks
 * the groups: GroupLines counts bars per stock length and the utilisation, and BarOf builds one
 * drawable bar per pattern, labelling each place on the bar with the list positions cut there.
 * Each group's masses and costs are then added into the totals. A settings fault ends the view
 * with only the fault set, and a cost total appears only when some group has both of its costs.
 */
#include "estimate/cut_view.h"

#include "calc/count_text.h"
#include "estimate/value_texts.h"

#include <algorithm>
#include <numeric>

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

// Rows count from zero and positions from one: row 2 shows as "№3".
std::string PositionMark(std::size_t row) {
    return "№" + calc::TextFromCount(row + 1);
}

// The positions whose pieces stand at place `piece` of the pattern's bars,
// each once: "№3" or "№3, №5".
std::string PositionsAt(const std::vector<std::size_t>& rows, std::size_t piecesPerBar,
                        std::size_t piece) {
    // Rows hold piecesPerBar entries per bar, so stepping by piecesPerBar from `piece` visits that
    // place on every bar; with 2 pieces per bar and rows {4,7,4,7,5,7}, place 0 visits 4, 4, 5 and
    // reads "№5, №6".
    std::vector<std::size_t> found;
    for (std::size_t at = piece; at < rows.size(); at += piecesPerBar) {
        if (std::find(found.begin(), found.end(), rows[at]) == found.end())
            found.push_back(rows[at]);
    }
    // Sorted so the marks follow the list's order, not the order of the bars that named them.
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
    // The positive test keeps a bar with no offcut from counting as usable when minOffcut is 0.
    bar.usableOffcut = pattern.offcut > 0 && pattern.offcut >= problem.settings.minOffcut;
    const std::vector<std::size_t>& rows = group.patternRows[index];
    for (std::size_t i = 0; i < pattern.pieces.size(); ++i) {
        const std::string positions = PositionsAt(rows, pattern.pieces.size(), i);
        bar.pieces.push_back({pattern.pieces[i],
                              positions + " " + MillimetresText(pattern.pieces[i]),
                              "Позиция " + positions + ": " + Millimetres(pattern.pieces[i])});
    }
    bar.caption = Millimetres(bar.stock) + " × " + calc::TextFromCount(pattern.bars);
    if (pattern.fromHand > 0)
        bar.caption += " (со склада " + calc::TextFromCount(pattern.fromHand) + ")";
    bar.caption += " · ";
    // An offcut of zero or less reads "без остатка" and never "отход".
    if (pattern.offcut <= 0)
        bar.caption += "без остатка";
    else
        bar.caption +=
            "остаток " + Millimetres(pattern.offcut) + (bar.usableOffcut ? ", деловой" : ", отход");
    return bar;
}

std::vector<std::string> GroupLines(const CutGroup& group, double decimals) {
    const cutting::Problem& problem = group.problem;
    const cutting::Plan& plan = group.plan;
    std::vector<std::string> lines;
    // The sums run over all stock lengths, so the utilisation is the whole group's. Kerf and trim
    // count as unused, since only piece lengths are added: 2 bars of 6000 cut as 2500+2500+900 use
    // 11800 of 12000, which is 98.3 per cent.
    cutting::Length cut = 0;
    cutting::Length used = 0;
    for (std::size_t stock = 0; stock < problem.stock.size(); ++stock) {
        std::size_t bars = 0;
        std::size_t fromHand = 0;
        for (const cutting::Pattern& pattern : plan.patterns) {
            if (pattern.stock != stock)
                continue;
            bars += pattern.bars;
            fromHand += pattern.fromHand;
            // The bar count is cast before multiplying, so the product is in Length.
            const auto count = static_cast<cutting::Length>(pattern.bars);
            cut += count * problem.stock[stock].length;
            used += count * std::accumulate(pattern.pieces.begin(), pattern.pieces.end(),
                                            cutting::Length{0});
        }
        // Stock lengths that no pattern uses get no line.
        if (bars == 0)
            continue;
        std::string line = "Прутков " + Millimetres(problem.stock[stock].length) + ": " +
                           calc::TextFromCount(bars);
        // The count to buy shows only when the bars on hand fall short: 5 bars with 2 on hand read
        // "(со склада 2, купить 3)".
        if (fromHand > 0)
            line += " (со склада " + calc::TextFromCount(fromHand) +
                    (bars > fromHand ? ", купить " + calc::TextFromCount(bars - fromHand) : "") +
                    ")";
        lines.push_back(std::move(line));
    }
    if (cut > 0)
        lines.push_back(
            "Использование металла: " +
            RoundedText(100.0 * static_cast<double>(used) / static_cast<double>(cut), 1) + " %");
    // A group with no patterns has cut 0, so it has neither bar lines nor a utilisation, and here
    // it also skips the mass, cost and optimality lines.
    if (plan.patterns.empty())
        return lines;
    lines.push_back("Масса: закупка " + Kilograms(group.purchasedMass, decimals) + ", в деле " +
                    Kilograms(group.netMass, decimals));
    if (group.purchasedCost && group.netCost)
        lines.push_back("Стоимость: закупка " + Roubles(*group.purchasedCost) + ", в деле " +
                        Roubles(*group.netCost));
    // When optimality is not proven, the line gives the plan's lower bound on the bar count.
    lines.push_back(plan.optimal ? "План оптимален: меньше прутков не бывает"
                                 : "Оптимальность не доказана (нижняя граница: " +
                                       calc::TextFromCount(plan.lowerBoundBars) + ")");
    return lines;
}

std::string SettingsLine(const CutSettings& settings) {
    // The settings are read again from their texts; unreadable ones give an empty line.
    const CutSettingsReading reading = ReadCutSettings(settings);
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

// With a settings fault no group was planned, so the view carries only the fault.
CutPlanView CutPlanViewOf(const CutPlan& plan, const CutSettings& settings) {
    CutPlanView view;
    view.fault = plan.settingsFault;
    if (!view.fault.empty())
        return view;
    view.settings = SettingsLine(settings);
    double purchasedMass = 0.0;
    double netMass = 0.0;
    double purchasedCost = 0.0;
    double netCost = 0.0;
    // Groups without both costs add nothing to the cost sums, and the cost total shows only if at
    // least one group had both.
    bool costs = false;
    for (const CutGroup& group : plan.groups) {
        CutGroupView shown;
        shown.title = group.section + " · " + group.alloy;
        shown.lines = GroupLines(group, plan.decimals);
        for (std::size_t i = 0; i < group.plan.patterns.size(); ++i)
            shown.bars.push_back(BarOf(group, i));
        shown.reasons = group.reasons;
        view.groups.push_back(std::move(shown));
        purchasedMass += group.purchasedMass;
        netMass += group.netMass;
        if (group.purchasedCost && group.netCost) {
            costs = true;
            purchasedCost += *group.purchasedCost;
            netCost += *group.netCost;
        }
    }
    // A stop note comes first among the totals, so the partial figures below it read as partial.
    if (plan.cancelled)
        view.totals.push_back("Расчёт остановлен: показаны группы, рассчитанные до остановки");
    view.totals.push_back("Купить прутков: " + calc::TextFromCount(plan.barsBought()));
    view.totals.push_back("Масса закупки: " + Kilograms(purchasedMass, plan.decimals) +
                          ", в деле " + Kilograms(netMass, plan.decimals));
    if (costs)
        view.totals.push_back("Стоимость закупки: " + Roubles(purchasedCost) + ", в деле " +
                              Roubles(netCost));
    // Only the reason texts are kept; each already names its row.
    for (const CutSkippedRow& skipped : plan.skipped)
        view.skipped.push_back(skipped.reason);
    return view;
}

std::string CutPlanCsv(const CutPlan& plan) {
    // The byte order mark comes first, then each record in CutPlanRecords' order.
    std::string out(csv::ByteOrderMark);
    for (const csv::Record& record : CutPlanRecords(plan))
        csv::AppendRecord(out, record);
    return out;
}

} // namespace estimate
