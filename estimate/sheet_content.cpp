/*
 * Builds the sheet's texts from a PositionList, placing nothing on a page. Each row takes the
 * list's own cell texts. Valid rows also add a section to draw, set the costs flag and record
 * their alloy. The totals come from the list's totals texts, and the notes from the list's totals
 * and the alloys used. The small line helpers then format the date, footer, page number and
 * drawing captions from the finished content.
 */
#include "estimate/sheet_content.h"

#include "alloys/alloy_catalogue.h"
#include "calc/count_text.h"
#include "calc/number_text.h"
#include "estimate/list_table.h"
#include "estimate/value_texts.h"

#include <array>
#include <cmath>
#include <set>

namespace estimate {
namespace {

// Paper marks a cell that has no value with a dash, so that a blank never
// reads as a lost number.
constexpr std::string_view NotApplicable = "—";

std::string OrNotApplicable(std::string text) {
    return text.empty() ? std::string(NotApplicable) : text;
}

// Pads one digit with a zero: 7 gives "07", 12 stays "12".
std::string TwoDigits(int value) {
    return (value < 10 ? "0" : "") + calc::TextFromCount(static_cast<std::size_t>(value));
}

SheetRow RowOf(const PositionList& list, std::size_t index) {
    const auto cell = [&](ListColumn column) { return CellText(list, index, column); };
    SheetRow row;
    row.number = cell(ListColumn::Number);
    row.name = cell(ListColumn::Name);
    row.section = cell(ListColumn::Section);
    // A row without a catalogue alloy names the reason in its own column.
    row.alloy = list.row(index).position.alloy ? OrNotApplicable(cell(ListColumn::Alloy))
                                               : std::string(NotApplicable);
    row.length = cell(ListColumn::Length);
    row.count = cell(ListColumn::Count);
    // An invalid row keeps its identifying cells and its fault text, and its area, mass and cost
    // cells stay empty.
    if (!list.values(index).valid()) {
        row.fault = list.faultText(index);
        return row;
    }
    row.lateralArea = OrNotApplicable(cell(ListColumn::Area));
    row.mass = cell(ListColumn::Mass);
    row.cost = cell(ListColumn::Cost);
    return row;
}

// The set holds catalogue positions, so each alloy is named once, in ascending catalogue order,
// with "; " between entries.
std::string AlloysNote(const std::set<std::size_t>& used) {
    std::string note = "Плотности сплавов по ГОСТ 4784-97:";
    std::string_view separator = " ";
    for (const std::size_t position : used) {
        const alloys::Alloy& alloy = alloys::AlloyCatalogue[position];
        note += std::string(separator) + std::string(alloy.listText) + " — " +
                std::string(alloy.densityText) + " г/см³";
        separator = "; ";
    }
    return note + ".";
}

std::string Summary(const PositionList& list) {
    const Totals& totals = list.totals();
    std::string summary = "Позиций: " + calc::TextFromCount(list.size());
    // The count of rows without a calculation appears only when there is at least one.
    if (totals.invalidCount > 0)
        summary += ", из них без расчёта: " + calc::TextFromCount(totals.invalidCount) +
                   " (в итоги не входят)";
    return summary + ". " + TotalsRuleText(list);
}

} // namespace

SheetContent SheetContentOf(const PositionList& list, SheetDate date) {
    SheetContent content;
    content.date = TwoDigits(date.day) + "." + TwoDigits(date.month) + "." +
                   calc::TextFromCount(static_cast<std::size_t>(date.year));
    content.rows.reserve(list.size());

    std::set<std::size_t> alloysUsed;
    for (std::size_t i = 0; i < list.size(); ++i) {
        content.rows.push_back(RowOf(list, i));
        const PositionValues& values = list.values(i);
        // Only valid rows give a drawing, a cost flag and an alloy. The shape and the alloy are
        // dereferenced here, which relies on every valid row having both.
        if (!values.valid())
            continue;
        const Position& position = list.row(i).position;
        content.sections.push_back({i, *position.shape, values.pipe.geometry});
        // Turns true once any valid row has a cost and never back.
        content.costs = content.costs || values.cost.has_value();
        alloysUsed.insert(*position.alloy);
    }

    const TotalsTexts& texts = list.totalsTexts();
    content.totals.name = "Итого";
    // The area total is shown in m², but only when the mm² total text exists; otherwise it is a
    // dash.
    content.totals.lateralArea =
        OrNotApplicable(texts.lateralArea.empty() ? std::string() : texts.areaSquareMetres);
    content.totals.mass = OrNotApplicable(texts.mass);
    // Unlike area and mass, the cost total stays empty rather than a dash when no row has prices.
    content.totals.cost = texts.cost;

    content.notes.push_back(Summary(list));
    if (!alloysUsed.empty())
        content.notes.push_back(AlloysNote(alloysUsed));
    content.notes.push_back("Число π в расчёте: " + calc::TextFromNumber(calc::Pi) +
                            ". Внутренний радиус скругления r = R − t, но не менее " +
                            calc::TextFromNumber(calc::SmallestInnerCornerRadius) + " мм.");
    content.notes.push_back(
        "S бок — площадь наружной боковой поверхности, масса — масса всех труб позиции.");
    return content;
}

std::string SheetDateLine(const SheetContent& content) {
    return "Дата: " + content.date;
}

std::string SheetFooter(const SheetContent& content) {
    return std::string(SheetTitle) + " от " + content.date;
}

std::string SheetPageNumber(std::size_t page, std::size_t pages) {
    return "стр. " + calc::TextFromCount(page) + " из " + calc::TextFromCount(pages);
}

std::string SheetDrawingCaption(const SheetRow& row) {
    return "№ " + row.number + "   " + row.section;
}

std::string SheetDrawingName(const SheetRow& row) {
    // A row without a name shows only its alloy.
    return row.name.empty() ? row.alloy : row.name + " · " + row.alloy;
}

} // namespace estimate
