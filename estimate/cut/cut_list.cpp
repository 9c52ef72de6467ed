/*
 * Builds the cut plan of a position list and the texts and CSV records that show it.
 * ReadCutSettings turns the typed settings into hundredths of a millimetre; PlanListCuts groups
 * the rows by section and alloy text, turns each usable row into pieces, runs cutting::PlanCuts
 * per group, and then maps every cut piece back to its row (AssignRows), prices the group (Weigh)
 * and explains kerf losses (KerfNotes). A row or setting that cannot be used becomes a reason text
 * in the plan rather than a failure. TotalsOf sums the groups, and PurchaseText and CutPlanRecords
 * turn the plan and its totals into a sentence to buy by and a table.
 */
#include "estimate/cut/cut_list.h"

#include "calc/count_text.h"
#include "calc/number_text.h"
#include "estimate/list/section_text.h"
#include "estimate/list/value_texts.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <string_view>
#include <tuple>
#include <utility>

namespace estimate {
namespace {

using cutting::Length;

// Hundredths of a millimetre are as fine as the plan goes: a length with
// more decimals is rounded to the side that keeps the plan cuttable (pieces,
// kerf and trim up, stock down). A product that is a hundredth already but
// for the last bit of a double stays that hundredth.
enum class Rounding { Up, Down };
// Example: 12,34 mm is 1233.9999999 hundredths as a double; within this margin it stays 1234,
// where rounding down would have given 1233.
constexpr double NearlyWhole = 1e-6;
// Lengths past a thousand kilometres are no bars, and counts past a
// thousand million no order; both stay exact.
constexpr double LargestMillimetres = 1e9;
// Both limits keep the value well inside what Length and std::size_t hold, so the casts below stay
// exact.
constexpr double LargestCount = 1e9;

// A number past `largest`, which is no "не число" but too large.
bool PastLargest(const std::string& text, double largest) {
    // Tells a number too large from no number at all, so the message can say which.
    const std::optional<double> number = calc::TypedNumber(text);
    return number && *number > largest;
}

std::string Quoted(std::string_view text) {
    return "«" + std::string(text) + "»";
}

// "«2000000000» — больше 1000000000 мм".
std::string TooLargeText(const std::string& text, double largest, std::string_view unit) {
    return Quoted(text) + " — больше " + calc::TextFromCount(static_cast<std::size_t>(largest)) +
           std::string(unit);
}

// A length; one below minus the largest reads as that, which is negative all
// the same.
std::optional<Length> HundredthsOf(const std::string& text, Rounding rounding) {
    std::optional<double> millimetres = calc::TypedNumber(text);
    if (!millimetres || *millimetres > LargestMillimetres)
        return std::nullopt;
    *millimetres = std::max(*millimetres, -LargestMillimetres);
    const double hundredths = *millimetres * static_cast<double>(cutting::Millimetre);
    const double nearest = std::round(hundredths);
    if (std::fabs(hundredths - nearest) < NearlyWhole)
        return static_cast<Length>(nearest);
    return static_cast<Length>(rounding == Rounding::Up ? std::ceil(hundredths)
                                                        : std::floor(hundredths));
}

// A whole count of at least zero, or nothing.
std::optional<std::size_t> CountOf(const std::string& text) {
    // Example: "2,5" and "-1" give nothing; "3" gives 3.
    const std::optional<double> count = calc::TypedNumber(text);
    if (!count || *count < 0 || *count > LargestCount || std::floor(*count) != *count)
        return std::nullopt;
    return static_cast<std::size_t>(*count);
}

std::string Millimetres(Length length) {
    return MillimetresText(length) + " мм";
}

// Reads a non-negative length setting into `into`; why it cannot.
std::optional<std::string> ReadLength(const std::string& text, std::string_view what,
                                      Rounding rounding, Length& into) {
    const std::optional<Length> length = HundredthsOf(text, rounding);
    if (!length && PastLargest(text, LargestMillimetres))
        return std::string(what) + " " + TooLargeText(text, LargestMillimetres, " мм");
    if (!length)
        return calc::NotANumberText(what, text);
    if (*length < 0)
        return std::string(what) + " не может быть отрицательным";
    into = *length;
    return std::nullopt;
}

// The cost of a mass of a row's pipe, at its price by whatever it is per:
// the one place that knows how a row is priced.
std::optional<double> MaterialCost(const PositionList& list, std::size_t row, double kilograms) {
    const std::optional<double> perKilogram =
        PricePerKilogram(list.row(row).position, list.values(row));
    if (!perKilogram)
        return std::nullopt;
    return KopecksOf(*perKilogram * kilograms);
}

// Rows are counted from one for the user.
std::string RowText(std::size_t row) {
    return "Строка " + calc::TextFromCount(row + 1);
}

// Why a valid row still has no pieces to cut; empty when it has.
std::string PiecesFault(const Position& position, Length& length, std::size_t& count) {
    const std::string& lengthText = position.input(calc::PipeInput::Length);
    const std::optional<Length> read = HundredthsOf(lengthText, Rounding::Up);
    if (!read && PastLargest(lengthText, LargestMillimetres))
        return "Длина " + TooLargeText(lengthText, LargestMillimetres, " мм");
    if (!read || *read <= 0)
        return "Длина " + Quoted(lengthText) + " — резать нечего";
    const std::string& countText = position.input(calc::PipeInput::Count);
    const std::optional<std::size_t> pieces = CountOf(countText);
    if (!pieces && PastLargest(countText, LargestCount))
        return "Количество " + TooLargeText(countText, LargestCount, " штук");
    if (!pieces)
        return "Количество " + Quoted(countText) + " — не целое число штук";
    if (*pieces == 0)
        return "Количество 0 — резать нечего";
    length = *read;
    count = *pieces;
    return {};
}

std::string TooManyStocksText() {
    return "Больше " + calc::TextFromCount(cutting::MostStockLengths) +
           " длин заготовок: раскрой не строится";
}

// A piece too long names the longest stock length of the group and, where there is one, the trim
// that shortens it; the faults that never reach here give an empty text.
std::string UnplacedText(const CutGroup& group, const cutting::Plan::Unplaced& unplaced) {
    const cutting::Problem& problem = group.problem;
    switch (unplaced.fault) {
    case cutting::Fault::PieceTooLong: {
        Length longest = 0;
        for (const cutting::Stock& stock : problem.stock)
            longest = std::max(longest, stock.length);
        std::string text = RowText(group.rows[unplaced.piece]) + ". Деталь " +
                           Millimetres(problem.pieces[unplaced.piece].length) +
                           " длиннее заготовки " + Millimetres(longest);
        if (problem.settings.trim > 0)
            text += " за вычетом торца " + Millimetres(problem.settings.trim);
        return text;
    }
    case cutting::Fault::NoRoom:
        return "Торец " + Millimetres(problem.settings.trim) + " и пропил " +
               Millimetres(problem.settings.kerf) + " не оставляют места на заготовке";
    case cutting::Fault::TooManyPieces:
        return "Больше " + calc::TextFromCount(cutting::MostPieces) +
               " деталей одного сечения и сплава: раскрой не строится";
    case cutting::Fault::TooManyStocks: // the settings refuse as many already
        return TooManyStocksText();
    case cutting::Fault::NoStock: // the settings always have a stock length
    case cutting::Fault::NoPieces:
    case cutting::Fault::None:
        break;
    }
    return {};
}

double MillimetresOf(Length length) {
    return static_cast<double>(length) / static_cast<double>(cutting::Millimetre);
}

// The mass of a millimetre of the group's pipe, from its first row with pieces.
// A millimetre of the group's section weighs the same in every row: taken of
// all of them, at their own lengths, so that a row whose length the plan
// rounds to its hundredths of a millimetre (0,001 mm cut as 0,01) does not
// weigh the group.
double MassPerMillimetre(const PositionList& list, const CutGroup& group) {
    double mass = 0.0;
    double millimetres = 0.0;
    for (const std::size_t row : group.rows) {
        const calc::PipeEvaluation& pipe = list.values(row).pipe;
        mass += pipe.mass;
        millimetres += pipe.count * pipe.length;
    }
    return millimetres > 0.0 ? mass / millimetres : 0.0;
}

// Each pattern's bars with the row of every piece: pieces of one length are
// taken from the rows in the list's order. A row stands once for all its
// pieces, so that a count the plan refuses costs nothing here.
void AssignRows(CutGroup& group) {
    struct Run {
        std::size_t row = 0;
        std::size_t left = 0;
    };
    std::map<Length, std::deque<Run>> rowsOfLength;
    for (std::size_t p = 0; p < group.problem.pieces.size(); ++p) {
        const cutting::Piece& piece = group.problem.pieces[p];
        if (piece.count > 0)
            rowsOfLength[piece.length].push_back({group.rows[p], piece.count});
    }
    for (const cutting::Pattern& pattern : group.plan.patterns) {
        // One row list per pattern: for each of its bars in turn, a row for each piece in the
        // pattern's order.
        std::vector<std::size_t>& rows = group.patternRows.emplace_back();
        for (std::size_t bar = 0; bar < pattern.bars; ++bar) {
            for (Length length : pattern.pieces) {
                Run& run = rowsOfLength[length].front();
                rows.push_back(run.row);
                if (--run.left == 0)
                    rowsOfLength[length].pop_front();
            }
        }
    }
}

// Net mass counts only the pieces the plan placed, at their rounded lengths; purchased mass is the
// plan's stock length at the same mass per millimetre.
void Weigh(const PositionList& list, CutGroup& group) {
    const double perMillimetre = MassPerMillimetre(list, group);
    std::vector<std::size_t> planned(group.rows.size());
    for (std::size_t p = 0; p < group.rows.size(); ++p)
        planned[p] = group.problem.pieces[p].count;
    for (const cutting::Plan::Unplaced& unplaced : group.plan.unplaced)
        planned[unplaced.piece] -= unplaced.count;
    std::vector<double> masses(group.rows.size());
    for (std::size_t p = 0; p < group.rows.size(); ++p) {
        masses[p] = static_cast<double>(planned[p]) *
                    MillimetresOf(group.problem.pieces[p].length) * perMillimetre;
        group.netMass += masses[p];
    }
    group.purchasedMass = MillimetresOf(group.plan.stockLength) * perMillimetre;
    // The bought bars' cost is shared among the rows as their pieces' mass.
    const double share = group.netMass > 0.0 ? group.purchasedMass / group.netMass : 0.0;
    double net = 0.0;
    double purchased = 0.0;
    for (std::size_t p = 0; p < group.rows.size(); ++p) {
        const std::optional<double> netCost = MaterialCost(list, group.rows[p], masses[p]);
        const std::optional<double> purchasedCost =
            MaterialCost(list, group.rows[p], masses[p] * share);
        // The costs are left unassigned, so the group shows masses only.
        if (!netCost || !purchasedCost)
            return; // a row without a price: the group has no cost
        net += *netCost;
        purchased += *purchasedCost;
    }
    group.netCost = net;
    group.purchasedCost = purchased;
}

// The kerf notes of a group: each length of its pieces on each stock
// length, where the kerf makes the group's pieces of that length take more
// bars than they would without it.
std::vector<std::string> KerfNotes(const CutGroup& group) {
    std::map<Length, std::size_t, std::greater<>> counts;
    for (const cutting::Piece& piece : group.problem.pieces)
        counts[piece.length] += piece.count;
    const cutting::Settings& settings = group.problem.settings;
    std::vector<std::string> notes;
    for (const auto& [length, count] : counts) {
        // A structured binding is no variable a lambda may capture.
        const auto pieces = static_cast<Length>(count);
        // The bars a count of pieces needs at `perBar` to a bar, rounded up.
        const auto bars = [pieces](Length perBar) { return (pieces + perBar - 1) / perBar; };
        for (const cutting::Stock& stock : group.problem.stock) {
            const Length room = stock.length - settings.trim;
            // Lengths longer than the stock's room after the trim are no notes here; the plan
            // reports them.
            if (length <= 0 || length > room)
                continue;
            // A piece or two more to a bar that no count of them needs fewer
            // bars for is no note.
            if (bars((room + settings.kerf) / (length + settings.kerf)) == bars(room / length))
                continue;
            std::string note = KerfNote(length, stock.length, settings);
            if (!note.empty() && std::find(notes.begin(), notes.end(), note) == notes.end())
                notes.push_back(std::move(note));
        }
    }
    return notes;
}

std::string MassText(double kilograms, double decimals) {
    return RoundedText(kilograms, ShownDecimals(kilograms, decimals));
}

// The cut plan's CSV columns: each its header and the kind of its field.
enum class CutColumn : std::uint8_t {
    Section,
    Alloy,
    Stock,
    Bars,
    FromHand,
    Pattern,
    Offcut,
    OffcutKind,
    Mass,
    Cost,
    NetMass,
    NetCost,
    Utilisation,
    Optimal,
    Error,
    Note,
};
inline constexpr std::size_t CutColumnCount = 16;

struct CutColumnLayout {
    std::string_view header;
    CutFieldKind kind;
};

// The kind tells a caller, through CutRecordFieldKind, how to treat each column's field.
constexpr std::array<CutColumnLayout, CutColumnCount> CutColumns = {{
    {"Сечение", CutFieldKind::Text},
    {"Сплав", CutFieldKind::Text},
    {"Заготовка, мм", CutFieldKind::Figure},
    {"Заготовок, шт", CutFieldKind::Figure},
    {"Со склада, шт", CutFieldKind::Figure},
    {"Раскрой, мм", CutFieldKind::Text},
    {"Остаток, мм", CutFieldKind::Figure},
    {"Остаток", CutFieldKind::Text},
    {"Масса, кг", CutFieldKind::Figure},
    {"Стоимость, руб", CutFieldKind::Cost},
    {"Масса деталей, кг", CutFieldKind::Figure},
    {"Стоимость деталей, руб", CutFieldKind::Cost},
    {"Использование, %", CutFieldKind::Figure},
    {"Оптимально", CutFieldKind::Text},
    {"Ошибка", CutFieldKind::Text},
    {"Примечание", CutFieldKind::Text},
}};

std::string& Field(csv::Record& record, CutColumn column) {
    return record[static_cast<std::size_t>(column)];
}

// Each line of a group starts with its section and alloy; its other fields are empty.
csv::Record GroupRecord(const CutGroup& group) {
    csv::Record record(CutColumnCount);
    Field(record, CutColumn::Section) = group.section;
    Field(record, CutColumn::Alloy) = group.alloy;
    return record;
}

} // namespace

// Turns a count of hundredths into millimetre text by shifting the decimal point two places:
// 123456 hundredths are 1234,56 mm.
std::string MillimetresText(Length length) {
    return calc::TextTimesPowerOfTen(calc::TextFromCount(static_cast<std::size_t>(length)), -2);
}

// n pieces take n lengths and n - 1 kerfs, which is why the kerf is added to the room once.
// Example, in hundredths, with a 6000 mm stock, no trim, a 3 mm kerf and 1500 mm pieces: 600000 /
// 150000 gives 4, but 600300 / 150300 gives 3. Four pieces need three kerfs, so each may be up to
// (600000 − 900) / 4 = 149775, that is 1497,75 mm.
std::string KerfNote(Length piece, Length stock, const cutting::Settings& settings) {
    const Length room = stock - settings.trim;
    // A piece longer than the room, or no kerf, gives no note.
    if (piece <= 0 || piece > room || settings.kerf <= 0)
        return {};
    // n pieces take their lengths and n - 1 kerfs between them.
    const Length fit = room / piece;
    const Length fitWithKerf = (room + settings.kerf) / (piece + settings.kerf);
    if (fitWithKerf >= fit)
        return {};
    const Length longest = (room - (fit - 1) * settings.kerf) / fit;
    if (longest <= 0)
        return {};
    const auto count = [](Length pieces) {
        return calc::TextFromCount(static_cast<std::size_t>(pieces)) + " шт.";
    };
    return "Деталь " + Millimetres(piece) + ": с пропилом " + Millimetres(settings.kerf) +
           " из заготовки " + Millimetres(stock) + " выходит " + count(fitWithKerf) + " вместо " +
           calc::TextFromCount(static_cast<std::size_t>(fit)) + "; по " + count(fit) +
           " выйдут при длине до " + Millimetres(longest);
}

// Only neighbouring equal lengths are merged: 1500, 1500 and 1000 read as 1500×2 + 1000 in the
// shown number format.
std::string PatternText(const cutting::Pattern& pattern) {
    std::string text;
    for (std::size_t i = 0; i < pattern.pieces.size();) {
        std::size_t same = i;
        while (same < pattern.pieces.size() && pattern.pieces[same] == pattern.pieces[i])
            ++same;
        if (!text.empty())
            text += " + ";
        text += MillimetresText(pattern.pieces[i]);
        if (same - i > 1)
            text += "×" + calc::TextFromCount(same - i);
        i = same;
    }
    return text;
}

// Utilisation is the pieces' length over the length of every bar the patterns cut, as a percentage
// to one decimal, and stays empty when nothing is cut.
CutGroupTexts GroupTexts(const CutGroup& group) {
    const double decimals = group.decimals;
    CutGroupTexts texts{
        MassText(group.purchasedMass, decimals), {}, MassText(group.netMass, decimals), {}, {}};
    if (group.purchasedCost)
        texts.purchasedCost = MoneyText(*group.purchasedCost);
    if (group.netCost)
        texts.netCost = MoneyText(*group.netCost);
    double pieces = 0.0;
    double bars = 0.0;
    for (const cutting::Pattern& pattern : group.plan.patterns) {
        const auto cut = static_cast<double>(pattern.bars);
        bars += cut * MillimetresOf(group.problem.stock[pattern.stock].length);
        for (Length piece : pattern.pieces)
            pieces += cut * MillimetresOf(piece);
    }
    constexpr double PerCent = 100.0;
    if (bars > 0.0)
        texts.utilisation = RoundedText(PerCent * pieces / bars, 1);
    return texts;
}

// A bar cut to nothing has no offcut and so no kind; an offcut at least minOffcut long is usable.
std::string_view OffcutKindText(const CutOffcut& offcut) {
    if (offcut.length == 0)
        return {};
    return offcut.usable ? "деловой" : "отход";
}

// Offcuts of the same length are counted together by bars, longest first; patterns with no offcut
// are left out.
std::vector<CutOffcut> OffcutsOf(const CutGroup& group) {
    std::map<Length, std::size_t, std::greater<>> counted;
    for (const cutting::Pattern& pattern : group.plan.patterns) {
        if (pattern.offcut > 0)
            counted[pattern.offcut] += pattern.bars;
    }
    std::vector<CutOffcut> offcuts;
    for (const auto& [length, count] : counted)
        offcuts.push_back({length, count, length >= group.problem.settings.minOffcut});
    return offcuts;
}

// Stops at the first fault. Stock lengths are rounded down, so a bar is never taken as longer than
// it is; kerf, trim and minimum offcut are rounded up. An empty on-hand count is zero bars in
// stock.
CutSettingsReading ReadCutSettings(const CutSettings& settings) {
    CutSettingsReading reading;
    if (settings.stock.empty()) {
        reading.fault = "Не задана длина заготовки";
        return reading;
    }
    if (settings.stock.size() > cutting::MostStockLengths) {
        reading.fault = TooManyStocksText();
        return reading;
    }
    for (const CutStockText& stock : settings.stock) {
        const std::optional<Length> length = HundredthsOf(stock.length, Rounding::Down);
        if (!length && PastLargest(stock.length, LargestMillimetres)) {
            reading.fault =
                "Длина заготовки " + TooLargeText(stock.length, LargestMillimetres, " мм");
            return reading;
        }
        if (!length) {
            reading.fault = calc::NotANumberText("Длина заготовки", stock.length);
            return reading;
        }
        if (*length <= 0) {
            reading.fault = "Длина заготовки должна быть больше нуля";
            return reading;
        }
        const std::optional<std::size_t> onHand =
            stock.onHand.empty() ? std::optional<std::size_t>(0) : CountOf(stock.onHand);
        if (!onHand && PastLargest(stock.onHand, LargestCount)) {
            reading.fault = "Заготовок на складе " + TooLargeText(stock.onHand, LargestCount, "");
            return reading;
        }
        if (!onHand) {
            reading.fault = "Заготовок на складе " + Quoted(stock.onHand) + " — не целое число";
            return reading;
        }
        reading.stock.push_back({*length, *onHand});
    }
    // Pointers keep each pair of texts and target in place, so the one loop reads all three
    // settings into the reading.
    for (const auto& [text, what, into] :
         {std::tuple{&settings.kerf, "Пропил", &reading.settings.kerf},
          std::tuple{&settings.trim, "Торец", &reading.settings.trim},
          std::tuple{&settings.minOffcut, "Деловой остаток", &reading.settings.minOffcut}}) {
        if (auto why = ReadLength(*text, what, Rounding::Up, *into)) {
            reading.fault = std::move(*why);
            return reading;
        }
    }
    return reading;
}

std::size_t CutPlan::barsBought() const {
    std::size_t bars = 0;
    for (const CutGroup& group : groups)
        bars += group.plan.barsBought;
    return bars;
}

// With a settings fault the plan holds only that fault and no groups.
CutPlan PlanListCuts(const PositionList& list, const CutSettings& settings,
                     const cutting::Progress& progress) {
    CutPlan plan;
    const CutSettingsReading reading = ReadCutSettings(settings);
    if (!reading.fault.empty()) {
        plan.settingsFault = reading.fault;
        return plan;
    }

    std::map<std::pair<std::string, std::string>, std::size_t> groupOf;
    for (std::size_t row = 0; row < list.size(); ++row) {
        const ListRow& listRow = list.row(row);
        // Rows with the same section and alloy text share a group wherever they stand; groups
        // follow the order of their first row.
        std::pair key{SectionText(listRow.position), AlloyText(listRow)};
        const auto [at, added] = groupOf.try_emplace(key, plan.groups.size());
        if (added) {
            CutGroup& group = plan.groups.emplace_back();
            group.section = key.first;
            group.alloy = key.second;
            // Every group gets the same stock lengths, in the settings' order, which TotalsOf
            // relies on.
            group.problem.stock = reading.stock;
            group.problem.settings = reading.settings;
        }
        CutGroup& group = plan.groups[at->second];
        std::string fault = list.faultText(row);
        Length length = 0;
        std::size_t count = 0;
        // A row the list can evaluate is checked for pieces; any other row keeps the list's own
        // fault text.
        if (list.values(row).valid())
            fault = PiecesFault(listRow.position, length, count);
        if (!fault.empty()) {
            plan.skipped.push_back({row, RowText(row) + ". " + fault});
            continue;
        }
        group.rows.push_back(row);
        group.problem.pieces.push_back({length, count});
        group.decimals =
            std::max(group.decimals, calc::NumberFromText(listRow.position.decimals).value_or(0.0));
    }

    // Once cancelled, the remaining groups are left unplanned.
    for (std::size_t g = 0; g < plan.groups.size() && !plan.cancelled; ++g) {
        CutGroup& group = plan.groups[g];
        if (group.rows.empty()) {
            group.reasons.push_back("Нет ни одной позиции, которую можно раскроить");
            continue;
        }
        cutting::Progress groupProgress;
        if (progress) {
            // Scales the group's progress into the whole: with 4 groups and group 1 half done, (1
            // + 0,5) / 4 = 0,375. The lambda holds references to locals and is used only during
            // this group's PlanCuts call.
            groupProgress = [&](double done) {
                plan.cancelled = !progress((static_cast<double>(g) + done) /
                                           static_cast<double>(plan.groups.size()));
                return !plan.cancelled;
            };
        }
        group.plan = cutting::PlanCuts(group.problem, groupProgress);
        // Several unplaced pieces can give the same reason; each is kept once.
        for (const cutting::Plan::Unplaced& unplaced : group.plan.unplaced) {
            std::string reason = UnplacedText(group, unplaced);
            if (std::find(group.reasons.begin(), group.reasons.end(), reason) ==
                group.reasons.end())
                group.reasons.push_back(std::move(reason));
        }
        AssignRows(group);
        Weigh(list, group);
        if (!group.plan.patterns.empty())
            group.notes = KerfNotes(group);
    }
    return plan;
}

// Costs are totalled only when every group that cut something has both costs, and only when some
// bar is cut.
CutPlanTotals TotalsOf(const CutPlan& plan) {
    CutPlanTotals totals;
    bool costs = true;
    double purchasedCost = 0.0;
    double netCost = 0.0;
    std::vector<std::size_t> bought;
    for (const CutGroup& group : plan.groups) {
        totals.barsBought += group.plan.barsBought;
        // Bars taken from stock on hand are those the plan uses but does not buy.
        totals.barsFromHand += group.plan.bars - group.plan.barsBought;
        totals.decimals = std::max(totals.decimals, group.decimals);
        totals.purchasedMass += group.purchasedMass;
        totals.netMass += group.netMass;
        if (group.plan.patterns.empty())
            continue;
        costs = costs && group.purchasedCost && group.netCost;
        purchasedCost += group.purchasedCost.value_or(0.0);
        netCost += group.netCost.value_or(0.0);
        bought.resize(std::max(bought.size(), group.problem.stock.size()));
        for (const cutting::Pattern& pattern : group.plan.patterns)
            bought[pattern.stock] += pattern.bars - pattern.fromHand;
    }
    // Every group has the settings' stock lengths, in their order.
    for (std::size_t s = 0; s < bought.size(); ++s) {
        for (const CutGroup& group : plan.groups) {
            if (bought[s] > 0 && s < group.problem.stock.size()) {
                totals.bought.push_back({group.problem.stock[s].length, bought[s]});
                break;
            }
        }
    }
    if (costs && totals.barsBought + totals.barsFromHand > 0) {
        totals.purchasedCost = KopecksOf(purchasedCost);
        totals.netCost = KopecksOf(netCost);
    }
    return totals;
}

// Costs appear only when both totals have one.
CutGroupTexts TotalsTexts(const CutPlanTotals& totals) {
    CutGroupTexts texts;
    texts.purchasedMass = MassText(totals.purchasedMass, totals.decimals);
    texts.netMass = MassText(totals.netMass, totals.decimals);
    if (totals.purchasedCost && totals.netCost) {
        texts.purchasedCost = MoneyText(*totals.purchasedCost);
        texts.netCost = MoneyText(*totals.netCost);
    }
    return texts;
}

// Cut costs are shown to the customer only at a markup factor of exactly 1.
bool CutCostsForCustomer(const Offer& offer) {
    const std::optional<double> factor = MarkupFactor(offer);
    return factor && *factor == 1.0;
}

// Lists the bought lengths as "A, B и C". Empty when nothing is cut at all; when everything comes
// from stock on hand it says there is nothing to buy.
std::string PurchaseText(const CutPlan& plan, bool costs) {
    const CutPlanTotals totals = TotalsOf(plan);
    if (totals.barsBought == 0)
        return totals.barsFromHand > 0 ? "Покупать нечего: хватит прутков со склада" : "";
    std::string bars;
    for (std::size_t at = 0; at < totals.bought.size(); ++at) {
        if (at > 0)
            bars += at + 1 == totals.bought.size() ? " и " : ", ";
        bars += calc::CountedText(totals.bought[at].bars, "пруток", "прутка", "прутков") + " по " +
                Millimetres(totals.bought[at].stock);
    }
    const CutGroupTexts texts = TotalsTexts(totals);
    std::string text = "Купить: " + bars + ", " + Grouped(texts.purchasedMass) + " кг";
    if (costs && !texts.purchasedCost.empty())
        text += ", " + Grouped(texts.purchasedCost) + " руб";
    return text;
}

// A column past the layout reads as text.
CutFieldKind CutRecordFieldKind(std::size_t column) {
    return column < CutColumns.size() ? CutColumns[column].kind : CutFieldKind::Text;
}

// The header comes first; then, per group, its pattern lines, a total line, its reasons and its
// notes; then the skipped rows, and last the grand total. A settings fault gives the header and
// one line with it.
std::vector<csv::Record> CutPlanRecords(const CutPlan& plan) {
    std::vector<csv::Record> records;
    csv::Record& header = records.emplace_back();
    for (const CutColumnLayout& column : CutColumns)
        header.emplace_back(column.header);
    if (!plan.settingsFault.empty()) {
        csv::Record& record = records.emplace_back(CutColumnCount);
        Field(record, CutColumn::Error) = plan.settingsFault;
        return records;
    }
    for (const CutGroup& group : plan.groups) {
        for (const cutting::Pattern& pattern : group.plan.patterns) {
            csv::Record record = GroupRecord(group);
            Field(record, CutColumn::Stock) =
                MillimetresText(group.problem.stock[pattern.stock].length);
            Field(record, CutColumn::Bars) = calc::TextFromCount(pattern.bars);
            Field(record, CutColumn::FromHand) = calc::TextFromCount(pattern.fromHand);
            Field(record, CutColumn::Pattern) = PatternText(pattern);
            Field(record, CutColumn::Offcut) = MillimetresText(pattern.offcut);
            Field(record, CutColumn::OffcutKind) = OffcutKindText(
                {pattern.offcut, pattern.bars, pattern.offcut >= group.problem.settings.minOffcut});
            records.push_back(std::move(record));
        }
        if (!group.plan.patterns.empty()) {
            csv::Record record = GroupRecord(group);
            Field(record, CutColumn::Bars) = calc::TextFromCount(group.plan.barsBought);
            Field(record, CutColumn::FromHand) =
                calc::TextFromCount(group.plan.bars - group.plan.barsBought);
            Field(record, CutColumn::Pattern) = "Итого";
            CutGroupTexts texts = GroupTexts(group);
            Field(record, CutColumn::Mass) = std::move(texts.purchasedMass);
            Field(record, CutColumn::Cost) = std::move(texts.purchasedCost);
            Field(record, CutColumn::NetMass) = std::move(texts.netMass);
            Field(record, CutColumn::NetCost) = std::move(texts.netCost);
            Field(record, CutColumn::Utilisation) = std::move(texts.utilisation);
            // Not proven is no worse plan: the bound may be below every plan.
            Field(record, CutColumn::Optimal) = group.plan.optimal ? "да" : "не доказано";
            records.push_back(std::move(record));
        }
        for (const std::string& reason : group.reasons) {
            csv::Record record = GroupRecord(group);
            Field(record, CutColumn::Error) = reason;
            records.push_back(std::move(record));
        }
        for (const std::string& note : group.notes) {
            csv::Record record = GroupRecord(group);
            Field(record, CutColumn::Note) = note;
            records.push_back(std::move(record));
        }
    }
    for (const CutSkippedRow& skipped : plan.skipped) {
        csv::Record& record = records.emplace_back(CutColumnCount);
        Field(record, CutColumn::Error) = skipped.reason;
    }
    const CutPlanTotals totals = TotalsOf(plan);
    CutGroupTexts texts = TotalsTexts(totals);
    csv::Record& record = records.emplace_back(CutColumnCount);
    Field(record, CutColumn::Bars) = calc::TextFromCount(totals.barsBought);
    Field(record, CutColumn::FromHand) = calc::TextFromCount(totals.barsFromHand);
    Field(record, CutColumn::Pattern) = "Всего";
    Field(record, CutColumn::Mass) = std::move(texts.purchasedMass);
    Field(record, CutColumn::Cost) = std::move(texts.purchasedCost);
    Field(record, CutColumn::NetMass) = std::move(texts.netMass);
    Field(record, CutColumn::NetCost) = std::move(texts.netCost);
    return records;
}

} // namespace estimate
