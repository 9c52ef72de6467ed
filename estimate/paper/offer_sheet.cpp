/*
 * Lays out the offer as a printable sheet. It builds the title and validity line, header lines
 * from the filled fields, a table of the list's rows priced through OfferChargeOf, and notes with
 * the amount in words, the terms and the signature. Each row's cells are first computed for all
 * thirteen columns; TableOf then picks the columns to show, since the coating and НДС columns
 * depend on every row and on OfferVatByLines. Titles, cells and totals are all indexed by the
 * Column enum's value, so Column and Columns must list the same columns in the same order.
 */
#include "estimate/paper/offer_sheet.h"

#include "estimate/list/list_table.h"
#include "estimate/list/price_basis.h"
#include "estimate/list/value_texts.h"
#include "estimate/offer/amount_words.h"

#include <array>
#include <initializer_list>

namespace estimate {
namespace {

// Printed in the alloy cell of a position that has no alloy.
constexpr std::string_view NotApplicable = "—";

// A line of the header: the filled fields among its pieces, ", " between.
struct HeaderPiece {
    OfferField field;
    std::string_view prefix;
};
using HeaderLine = std::initializer_list<HeaderPiece>;

// Six header lines in print order; OfferPaperOf drops a line whose pieces are all empty.
const std::array<HeaderLine, 6> HeaderLines = {{
    {{OfferField::Supplier, "Поставщик: "},
     {OfferField::SupplierInn, "ИНН "},
     {OfferField::SupplierKpp, "КПП "},
     {OfferField::SupplierOgrn, "ОГРН "}},
    {{OfferField::Address, "Адрес: "}},
    {{OfferField::Phone, "Тел.: "}, {OfferField::Email, "эл. почта: "}},
    {{OfferField::Bank, "Банк: "},
     {OfferField::Bik, "БИК "},
     {OfferField::Account, "р/с "},
     {OfferField::CorrAccount, "к/с "}},
    {{OfferField::Customer, "Покупатель: "}, {OfferField::CustomerInn, "ИНН "}},
    {{OfferField::Order, "Объект / заказ: "}},
}};

// The terms after the totals, each under its label.
constexpr std::array<OfferField, 4> Terms = {OfferField::Payment, OfferField::Delivery,
                                             OfferField::LeadTime, OfferField::Note};

// Relies on OfferFields listing its entries in OfferField's order.
const OfferFieldTraits& TraitsOf(OfferField field) {
    return OfferFields[static_cast<std::size_t>(field)];
}

const std::string& FieldText(const Offer& offer, OfferField field) {
    return offer.*TraitsOf(field).member;
}

// The first filled piece gets no separator. A supplier "А" with КПП "1" and no ИНН gives
// "Поставщик: А, КПП 1"; with no supplier the line starts at its first filled piece.
std::string HeaderLineText(const Offer& offer, HeaderLine line) {
    std::string text;
    for (const HeaderPiece& piece : line) {
        const std::string& value = FieldText(offer, piece.field);
        if (!value.empty())
            text += (text.empty() ? "" : ", ") + std::string(piece.prefix) + value;
    }
    return text;
}

// The columns of the table, in order; those of НДС only where it is charged
// by lines, the coating's only where a line has one.
enum class Column : std::uint8_t {
    Number,
    Name,
    Section,
    Alloy,
    Length,
    Count,
    Mass,
    Quantity,
    Price,
    Coating,
    Amount,
    Vat,
    WithVat
};

struct ColumnTraits {
    Column column;
    std::optional<ListColumn> list; // the list's column whose title it takes
};

// Entries with no list column take their titles from TitleOf's switch and count as number columns
// in IsNumber.
constexpr std::array<ColumnTraits, 13> Columns = {{
    {Column::Number, ListColumn::Number},
    {Column::Name, ListColumn::Name},
    {Column::Section, ListColumn::Section},
    {Column::Alloy, ListColumn::Alloy},
    {Column::Length, ListColumn::Length},
    {Column::Count, ListColumn::Count},
    {Column::Mass, ListColumn::Mass},
    {Column::Quantity, std::nullopt},
    {Column::Price, ListColumn::Price},
    {Column::Coating, ListColumn::Coating},
    {Column::Amount, std::nullopt},
    {Column::Vat, std::nullopt},
    {Column::WithVat, std::nullopt},
}};

std::string Shown(const std::optional<double>& amount) {
    return amount ? ShownAmount(*amount) : std::string();
}

std::string WithBasis(std::string text, std::string_view basis) {
    return text.empty() || basis.empty() ? text : text + " " + std::string(basis);
}

// A line's texts by column, all of them; the table keeps those it shows.
std::array<std::string, Columns.size()> CellsOf(const PositionList& list, std::size_t index,
                                                const Offer& offer) {
    std::array<std::string, Columns.size()> cells;
    // Columns never set keep an empty text.
    const auto set = [&](Column column, std::string text) {
        cells[static_cast<std::size_t>(column)] = std::move(text);
    };
    const auto cell = [&](ListColumn column) { return CellText(list, index, column); };
    set(Column::Number, cell(ListColumn::Number));
    set(Column::Name, cell(ListColumn::Name));
    set(Column::Section, cell(ListColumn::Section));
    set(Column::Alloy,
        list.row(index).position.alloy ? cell(ListColumn::Alloy) : std::string(NotApplicable));
    set(Column::Length, cell(ListColumn::Length));
    set(Column::Count, cell(ListColumn::Count));
    // An invalid row keeps its descriptive cells and leaves mass, prices and amounts empty;
    // TableOf then adds the list's fault text to that row.
    if (!list.values(index).valid())
        return cells;
    set(Column::Mass, cell(ListColumn::Mass));
    const OfferCharge charge = OfferChargeOf(list, index, offer);
    // A basis adds its unit to the quantity and its text to the price, but only to cells that are
    // not empty.
    const std::optional<PriceBasis>& basis = list.row(index).position.priceBasis;
    set(Column::Quantity,
        WithBasis(charge.quantity, basis ? PriceBasisUnit(*basis) : std::string_view()));
    set(Column::Price,
        WithBasis(charge.price, basis ? PriceBasisText(*basis) : std::string_view()));
    set(Column::Coating, charge.coating);
    set(Column::Amount, Shown(charge.amount));
    set(Column::Vat, Shown(charge.vat));
    set(Column::WithVat, Shown(charge.withVat));
    return cells;
}

std::string TitleOf(Column column, const Offer& offer) {
    const ColumnTraits& traits = Columns[static_cast<std::size_t>(column)];
    // A list column lends its title; the remaining columns are the offer's own.
    if (traits.list)
        return std::string(ColumnTitle(*traits.list));
    switch (column) {
    case Column::Quantity:
        return std::string(OfferQuantityTitle);
    case Column::Amount:
        return std::string(OfferAmountTitle);
    case Column::Vat:
        return OfferVatTitle(offer);
    // WithVat is the only remaining column without a list column.
    default:
        return std::string(OfferWithVatTitle);
    }
}

bool IsNumber(Column column) {
    const ColumnTraits& traits = Columns[static_cast<std::size_t>(column)];
    return traits.list ? IsNumberColumn(*traits.list) : true;
}

PaperTable TableOf(const PositionList& list, const Offer& offer) {
    std::vector<std::array<std::string, Columns.size()>> cells;
    bool coatings = false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        cells.push_back(CellsOf(list, i, offer));
        // One row with a coating price is enough to show the column for every row.
        coatings = coatings || !cells.back()[static_cast<std::size_t>(Column::Coating)].empty();
    }
    const bool byLines = OfferVatByLines(offer);
    std::vector<Column> shown;
    for (const ColumnTraits& traits : Columns) {
        const Column c = traits.column;
        // Hidden columns drop out of titles, rows and totals alike, since all three are filled by
        // walking shown.
        if ((c == Column::Coating && !coatings) ||
            ((c == Column::Vat || c == Column::WithVat) && !byLines))
            continue;
        shown.push_back(c);
    }

    PaperTable table;
    for (const Column column : shown) {
        PaperColumn& paper = table.columns.emplace_back();
        paper.title = TitleOf(column, offer);
        paper.number = IsNumber(column);
        // The texts wrap rather than lose letters: a customer reads them all.
        paper.flexible =
            column == Column::Name || column == Column::Section || column == Column::Alloy;
        paper.wraps = paper.flexible;
    }
    // Number, Name, Section and Alloy are never hidden, so Length's enum value is also its place
    // among the shown columns.
    table.firstValue = static_cast<std::size_t>(Column::Length);
    table.titlesBreak = true;
    for (std::size_t i = 0; i < list.size(); ++i) {
        PaperRow& row = table.rows.emplace_back();
        for (const Column column : shown)
            row.cells.push_back(cells[i][static_cast<std::size_t>(column)]);
        // The row stays in the table with its descriptive cells, marked with the list's fault
        // text.
        if (!list.values(i).valid())
            row.fault = list.faultText(i);
    }

    const OfferTotals totals = OfferTotalsOf(list, offer);
    std::array<std::string, Columns.size()> sums;
    sums[static_cast<std::size_t>(Column::Name)] = "Итого";
    sums[static_cast<std::size_t>(Column::Mass)] = list.totalsTexts().mass;
    // The sum of the lines' amounts, as their prices are quoted.
    sums[static_cast<std::size_t>(Column::Amount)] =
        Shown(offer.vatIncluded ? totals.gross : totals.net);
    if (byLines) {
        sums[static_cast<std::size_t>(Column::Vat)] = Shown(totals.vat);
        sums[static_cast<std::size_t>(Column::WithVat)] = Shown(totals.gross);
    }
    for (const Column column : shown)
        table.totals.cells.push_back(sums[static_cast<std::size_t>(column)]);
    table.lines = OfferLines(list, offer);
    // The last shown column: WithVat when НДС is charged by lines, Amount otherwise.
    table.amounts = table.columns.size() - 1;
    return table;
}

} // namespace

std::string OfferTitleLine(const Offer& offer, SheetDate date) {
    std::string title(OfferTitle);
    // The number is added only when typed, and an empty date falls back to the sheet's date.
    if (!offer.number.empty())
        title += " № " + offer.number;
    return title + " от " + (offer.date.empty() ? SheetDateText(date) : offer.date);
}

std::string OfferSavedText(std::string_view fileName) {
    return std::string(OfferTitle) + " сохранено в " + std::string(fileName);
}

PaperTexts OfferPaperOf(const PositionList& list, SheetDate date, const Offer& offer) {
    PaperTexts paper;
    paper.title = OfferTitleLine(offer, date);
    // The footer repeats the title.
    paper.footer = paper.title;
    if (!offer.validUntil.empty())
        paper.subtitle =
            std::string(TraitsOf(OfferField::ValidUntil).label) + " " + offer.validUntil;
    for (const HeaderLine line : HeaderLines) {
        std::string text = HeaderLineText(offer, line);
        if (!text.empty())
            paper.header.push_back(std::move(text));
    }
    paper.table = TableOf(list, offer);

    const OfferTotals totals = OfferTotalsOf(list, offer);
    // The amount in words needs a gross total with no fault, so a refused rate or an over-limit
    // sum prints no words.
    if (totals.gross && totals.fault.empty())
        paper.notes.push_back(std::string(OfferInWordsLabel) + AmountInWords(*totals.gross));
    for (const OfferField field : Terms) {
        const std::string& text = FieldText(offer, field);
        if (!text.empty())
            paper.notes.push_back(std::string(TraitsOf(field).label) + ": " + text);
    }
    // A signature line is written when either the name or the position is filled. The position
    // comes first, then the line to sign on, then the name, with three spaces between them.
    if (!offer.manager.empty() || !offer.managerTitle.empty()) {
        std::string signature = offer.managerTitle;
        signature += (signature.empty() ? "" : "   ") + std::string(OfferSignatureLine);
        if (!offer.manager.empty())
            signature += "   " + offer.manager;
        paper.notes.push_back(std::move(signature));
    }
    return paper;
}

} // namespace estimate
