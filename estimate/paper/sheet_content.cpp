/*
 * Turns a position list into the calculation sheet's texts in two steps. SheetContentOf reads each
 * position's list cells and the offer's customer prices into one SheetRow, groups the valid
 * positions by identical cross-section for the drawings, gathers the alloys they use for a density
 * footnote and takes the totals from the list. SheetPaperOf then maps that content onto the
 * renderer's PaperTexts, keeping only the columns that have something to show. SheetSection rows
 * are indices into SheetContent::rows, so the caption and drawing-name helpers must be given the
 * content the sections came from.
 */
#include "estimate/paper/sheet_content.h"

#include "alloys/alloy_catalogue.h"
#include "calc/count_text.h"
#include "calc/number_text.h"
#include "estimate/list/list_table.h"
#include "estimate/list/price_basis.h"
#include "estimate/list/value_texts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <utility>

namespace estimate {
namespace {

// Paper marks a cell that has no value with a dash, so that a blank never
// reads as a lost number.
constexpr std::string_view NotApplicable = "—";

// The table's columns, in order; a text that may be shortened is flexible.
struct SheetColumn {
    ListColumn list;
    // A pointer to the SheetRow field this column prints; SheetPaperOf reads each cell through it,
    // so adding a column needs only a new entry here and a field in SheetRow.
    std::string SheetRow::*member;
    bool flexible;
};

// The order here is the printed order. SheetPaperOf drops only Coating, Price and Cost, so Number,
// Name, Section and Alloy always stand at indices 0–3 and index 4 is always Length.
const std::array<SheetColumn, 11> SheetColumns = {{
    {ListColumn::Number, &SheetRow::number, false},
    {ListColumn::Name, &SheetRow::name, true},
    {ListColumn::Section, &SheetRow::section, true},
    {ListColumn::Alloy, &SheetRow::alloy, true},
    {ListColumn::Length, &SheetRow::length, false},
    {ListColumn::Count, &SheetRow::count, false},
    {ListColumn::Area, &SheetRow::lateralArea, false},
    {ListColumn::Mass, &SheetRow::mass, false},
    {ListColumn::Price, &SheetRow::price, false},
    {ListColumn::Coating, &SheetRow::coating, false},
    {ListColumn::Cost, &SheetRow::cost, false},
}};

// An invalid row shows its texts up to here; its reason takes the rest.
constexpr std::size_t FirstValueColumn = 4;

std::string OrNotApplicable(std::string text) {
    return text.empty() ? std::string(NotApplicable) : text;
}

// Zero-pads to two digits for the date: 7 gives "07", 12 stays "12".
std::string TwoDigits(int value) {
    return (value < 10 ? "0" : "") + calc::TextFromCount(static_cast<std::size_t>(value));
}

// Fills the identifying columns for every position, then stops early for an invalid one, leaving
// its value cells empty and only its fault text, which the paper table spans over the value
// columns.
SheetRow RowOf(const PositionList& list, std::size_t index, const Offer& offer) {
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
    // Length and count are kept even for a faulty row; everything after them needs valid values.
    if (!list.values(index).valid()) {
        row.fault = list.faultText(index);
        return row;
    }
    // A dash where the list gives no area text, as for a profile given by its section area.
    row.lateralArea = OrNotApplicable(cell(ListColumn::Area));
    row.mass = cell(ListColumn::Mass);
    // Price, coating and cost come through the offer, so they are the customer's figures rather
    // than the list's own.
    row.price = OfferPriceText(list, index, offer, ListColumn::Price);
    // The column says roubles; each price says what it is for.
    if (const std::optional<PriceBasis>& basis = list.row(index).position.priceBasis)
        row.priceBasis = PriceBasisText(*basis);
    row.coating = OfferPriceText(list, index, offer, ListColumn::Coating);
    row.cost = OfferCostText(list, index, offer);
    return row;
}

// An alloy as the footnote tells it apart: its names in either order and its
// density. The catalogue lists some grades under both orders ("1310 (АД31)",
// "АД31 (1310)"); those of one density are one alloy.
using AlloyKey = std::pair<std::set<std::string_view>, std::string_view>;

// Splits "name (other)" into its two names: for "1310 (АД31)" the parts before " (" and inside the
// final parentheses. Being a set, the pair matches "АД31 (1310)" too; a text without " (" or not
// ending in ")" is a single-name key.
AlloyKey KeyOf(const alloys::Alloy& alloy) {
    const std::string_view text = alloy.listText;
    const std::size_t open = text.find(" (");
    if (open == std::string_view::npos || text.back() != ')')
        return {{text}, alloy.densityText};
    return {{text.substr(0, open), text.substr(open + 2, text.size() - open - 3)},
            alloy.densityText};
}

// Each alloy once, in the catalogue's order, named as the first row that has
// it names it, so that the footnote reads as the rows do.
std::string AlloysNote(const std::vector<std::size_t>& used) {
    // First pass, in row order: try_emplace keeps only the first row's spelling of each key, so
    // later grades of the same alloy do not rename it.
    std::map<AlloyKey, std::string_view> named;
    for (const std::size_t position : used)
        named.try_emplace(KeyOf(alloys::AlloyCatalogue[position]),
                          alloys::AlloyCatalogue[position].listText);
    std::string note = "Плотности сплавов по ГОСТ 4784-97:";
    std::string_view separator = " ";
    std::set<AlloyKey> told;
    // Second pass, in catalogue order (the set sorts and drops repeats), printing each key once.
    // If rows use catalogue entry 5 "АД31 (1310)" and then entry 2 "1310 (АД31)" of one density,
    // entry 2 is visited first but printed as "АД31 (1310)", and entry 5 is skipped.
    for (const std::size_t position : std::set(used.begin(), used.end())) {
        const alloys::Alloy& alloy = alloys::AlloyCatalogue[position];
        AlloyKey key = KeyOf(alloy);
        if (!told.insert(key).second)
            continue;
        note += std::string(separator) + std::string(named.at(key)) + " — " +
                std::string(alloy.densityText) + " г/см³";
        separator = "; ";
    }
    return note + ".";
}

// Counts every position; the number without a calculation is added only when there is one,
// followed by the list's rule for what the totals include.
std::string Summary(const PositionList& list) {
    const Totals& totals = list.totals();
    std::string summary = "Позиций: " + calc::TextFromCount(list.size());
    if (totals.invalidCount > 0)
        summary += ", из них без расчёта: " + calc::TextFromCount(totals.invalidCount) +
                   " (в итоги не входят)";
    return summary + ". " + TotalsRuleText(list);
}

// Every dimension and the section area are compared exactly, so two positions share a drawing only
// when the calculation produced identical geometry for the same shape.
bool SameSection(const SheetSection& a, calc::ShapeKind shape, const calc::PipeGeometry& b) {
    const calc::PipeGeometry& g = a.geometry;
    return a.shape == shape && g.width == b.width && g.height == b.height && g.wall == b.wall &&
           g.outerRadius == b.outerRadius && g.innerRadius == b.innerRadius &&
           g.sectionArea == b.sectionArea;
}

// A linear search puts the row into the first matching section, or starts a new section with this
// row as its first. Rows stay ascending because SheetContentOf calls this with increasing indices.
void AddSection(std::vector<SheetSection>& sections, std::size_t row, calc::ShapeKind shape,
                const calc::PipeGeometry& geometry) {
    for (SheetSection& section : sections) {
        if (SameSection(section, shape, geometry)) {
            section.rows.push_back(row);
            return;
        }
    }
    sections.push_back({row, shape, geometry, {row}});
}

// "1–3, 7": runs of three or more numbers as a range.
std::string NumbersText(const SheetContent& content, const std::vector<std::size_t>& rows) {
    std::string text;
    // Each pass takes one run of consecutive row indices. A run of three or more prints as a
    // range, a run of two as two numbers. Rows {0,1,2,6} with numbers "1","2","3","7" give "1–3,
    // 7"; rows {0,1,4} give "1, 2, 5". The printed numbers are the rows' own number texts, not the
    // indices.
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t end = i + 1;
        while (end < rows.size() && rows[end] == rows[end - 1] + 1)
            ++end;
        const auto number = [&](std::size_t at) { return content.rows[rows[at]].number; };
        text += text.empty() ? "" : ", ";
        if (end - i >= 3) {
            text += number(i) + "–" + number(end - 1);
        } else {
            text += number(i);
            if (end - i == 2)
                text += ", " + number(i + 1);
        }
        i = end;
    }
    return text;
}

// An unnamed row is drawn under its alloy alone.
std::string RowDrawingName(const SheetRow& row) {
    return row.name.empty() ? row.alloy : row.name + " · " + row.alloy;
}

} // namespace

// Every position gets a row, but only valid ones feed the sections, the cost and coating flags and
// the alloy footnote.
SheetContent SheetContentOf(const PositionList& list, SheetDate date, const Offer& offer,
                            SheetParts parts) {
    SheetContent content;
    content.date = SheetDateText(date);
    content.rows.reserve(list.size());

    std::vector<std::size_t> alloysUsed; // in the order of the rows
    for (std::size_t i = 0; i < list.size(); ++i) {
        content.rows.push_back(RowOf(list, i, offer));
        const PositionValues& values = list.values(i);
        if (!values.valid())
            continue;
        const Position& position = list.row(i).position;
        // With TableOnly the sections stay empty, so nothing is drawn.
        if (parts == SheetParts::TableAndDrawings)
            AddSection(content.sections, i, *position.shape, values.pipe.geometry);
        // Prices and costs are shown as soon as one valid position has a cost; coatings as soon as
        // one row has a coating text.
        content.costs = content.costs || values.cost.has_value();
        content.coatings = content.coatings || !content.rows.back().coating.empty();
        // Keeps each catalogue index once, in the order the rows first use it, which AlloysNote
        // relies on for naming.
        if (std::find(alloysUsed.begin(), alloysUsed.end(), *position.alloy) == alloysUsed.end())
            alloysUsed.push_back(*position.alloy);
    }

    const TotalsTexts& texts = list.totalsTexts();
    content.totals.name = "Итого";
    // The area total is in square metres, and a dash when no valid position has a lateral area.
    content.totals.lateralArea =
        OrNotApplicable(texts.lateralArea.empty() ? std::string() : texts.areaSquareMetres);
    content.totals.mass = OrNotApplicable(texts.mass);
    // The sum of the lines the customer sees, with the markup.
    const std::optional<double> net = OfferTotalsOf(list, offer).net;
    // The offer's net sum, when it has one, replaces the list's cost so the total matches the
    // lines the customer sees.
    content.totals.cost = net ? ShownAmount(*net) : texts.cost;
    content.header = OfferHeaderLines(offer);
    content.offerLines = OfferLines(list, offer);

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

std::string SheetDateText(SheetDate date) {
    return TwoDigits(date.day) + "." + TwoDigits(date.month) + "." +
           calc::TextFromCount(static_cast<std::size_t>(date.year));
}

// Builds the table column by column from SheetColumns; `shown` stays parallel to table.columns so
// rowOf reads the same columns in the same order.
PaperTexts SheetPaperOf(const SheetContent& content) {
    PaperTexts paper;
    paper.title = std::string(SheetTitle);
    paper.aside = SheetDateLine(content);
    paper.subtitle = std::string(SheetSubtitle);
    paper.header = content.header;
    paper.notes = content.notes;
    paper.footer = SheetFooter(content);

    PaperTable& table = paper.table;
    std::vector<const SheetColumn*> shown;
    for (const SheetColumn& column : SheetColumns) {
        const bool money = column.list == ListColumn::Price || column.list == ListColumn::Cost;
        // Coating is dropped without coating prices, Price and Cost without any cost.
        if ((column.list == ListColumn::Coating && !content.coatings) || (money && !content.costs))
            continue;
        shown.push_back(&column);
        PaperColumn& paperColumn = table.columns.emplace_back();
        paperColumn.title = std::string(ColumnTitle(column.list));
        paperColumn.number = IsNumberColumn(column.list);
        paperColumn.flexible = column.flexible;
        paperColumn.wraps = column.list == ListColumn::Name;
        // amounts records the Cost column's index among the shown columns, where the offer lines'
        // amounts are placed.
        if (column.list == ListColumn::Cost)
            table.amounts = table.columns.size() - 1;
    }
    table.firstValue = FirstValueColumn;
    const auto rowOf = [&](const SheetRow& row) {
        PaperRow paperRow;
        for (const SheetColumn* column : shown) {
            // The basis is appended only to a non-empty price, so a faulty row or the totals never
            // get a stray basis text.
            std::string text = row.*column->member;
            // The column says roubles; each price says what it is for.
            if (column->list == ListColumn::Price && !row.priceBasis.empty() && !text.empty())
                text += " " + row.priceBasis;
            paperRow.cells.push_back(std::move(text));
        }
        paperRow.fault = row.fault;
        return paperRow;
    };
    for (const SheetRow& row : content.rows)
        table.rows.push_back(rowOf(row));
    // The totals go through the same mapping, so their cells line up with the rows' columns.
    table.totals = rowOf(content.totals);
    table.lines = content.offerLines;
    return paper;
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

// The section's text comes from its first row, which all its rows share.
std::string SheetDrawingCaption(const SheetContent& content, const SheetSection& section) {
    return "№ " + NumbersText(content, section.rows) + "   " + content.rows[section.row].section;
}

// Distinct names in row order, so rows with the same name and alloy appear once.
std::string SheetDrawingName(const SheetContent& content, const SheetSection& section) {
    std::vector<std::string> names;
    for (const std::size_t row : section.rows) {
        std::string name = RowDrawingName(content.rows[row]);
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(std::move(name));
    }
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : "; ") + name;
    return text;
}

} // namespace estimate
