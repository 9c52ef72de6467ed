/*
 * Turns the offer's typed texts into checked numbers and into the figures the customer sees. The
 * rate and the markup are checked by the two refusal helpers, which VatRate, MarkupFactor and
 * OfferRefusal all reuse, so a text refused in the dialog also empties every charge and total.
 * OfferChargeOf prices one row with the markup factor, OfferSum adds the charges row by row, and
 * OfferTotalsOf turns a sum into net, НДС and gross. OfferLines and OfferLinesText render those
 * totals as labelled lines. OfferFields and OfferSwitches drive both a new list's offer and the
 * header lines through pointers to Offer's members.
 */
#include "estimate/offer/offer.h"

#include "calc/number_text.h"
#include "estimate/list/list_table.h"
#include "estimate/list/value_texts.h"
#include "estimate/offer/charge.h"

#include <cmath>

namespace estimate {
namespace {

// Divides a typed percentage into a fraction. A markup of -100 or less is refused because the
// factor 1 + markup / Percent would then be zero or negative.
constexpr double Percent = 100.0;
constexpr double LargestVatRate = 100.0;
// Eleven times the price is more than any trade asks; a larger factor would
// only carry amounts past the largest that keeps its kopecks.
constexpr double LargestMarkup = 1000.0;

// Yields nothing for a number from 0 to 100 inclusive, and a Russian message otherwise. Unlike the
// markup, an empty rate gets no early pass here.
std::optional<std::string> VatRateRefusal(std::string_view text) {
    const std::optional<double> rate = calc::TypedNumber(text);
    if (!rate)
        return calc::NotANumberText("Ставка НДС", text);
    if (*rate < 0.0 || *rate > LargestVatRate)
        return "Ставка НДС — от 0 до 100 %";
    return std::nullopt;
}

// An empty markup means none and is accepted before any parsing. The range is open below and
// closed above: -99.9 and 1000 pass, while -100 and 1000.1 are refused.
std::optional<std::string> MarkupRefusal(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    const std::optional<double> markup = calc::TypedNumber(text);
    if (!markup)
        return calc::NotANumberText("Наценка или скидка", text);
    if (*markup <= -Percent)
        return "Скидка должна быть меньше 100 %";
    if (*markup > LargestMarkup)
        return "Наценка — не больше 1000 %";
    return std::nullopt;
}

// Yields the rate only when VatRateRefusal accepts it. Callers that take value_or(0.0) therefore
// charge no НДС on a refused rate rather than a wrong one.
std::optional<double> VatRate(const Offer& offer) {
    if (VatRateRefusal(offer.vatRate))
        return std::nullopt;
    return calc::TypedNumber(offer.vatRate);
}

// The НДС of an amount at the offer's rate, to the kopeck: on top of it, or
// the part of it where the prices include НДС. On top it is exact (the
// rate's digits moved two places), so that a half kopeck rounds as on paper.
double VatOf(double amount, const Offer& offer) {
    const double rate = VatRate(offer).value_or(0.0);
    // With НДС included the amount already holds it, so its share is rate / (100 + rate): 122,00
    // at 22 % gives 122 × 22 / 122 = 22,00.
    if (offer.vatIncluded)
        return KopecksOf(amount * rate / (Percent + rate));
    // On top, the amount's text is multiplied through ChargedAmount by the rate's text shifted two
    // places (22 → 0.22). Where that gives nothing, the double product rounded to kopecks stands
    // instead.
    return ChargedAmount(MoneyText(amount),
                         calc::TextTimesPowerOfTen(calc::TextFromNumber(rate), -2))
        .value_or(KopecksOf(amount * rate / Percent));
}

// A price as the customer sees it: with the markup, to the kopeck; as it is
// without a markup, or where it is no number.
std::string CustomersPrice(const std::string& price, double factor) {
    // The price is ungrouped before parsing, so a grouped text still reads as a number.
    const std::optional<double> number = calc::TypedNumber(Ungrouped(price));
    // A factor of exactly 1 keeps the cell's own text untouched, so without a markup the customer
    // sees the price as typed, not reformatted.
    if (factor == 1.0 || !number)
        return price;
    // A price of 100 with a 5 % markup (factor 1.05) is shown as the amount 105 to the kopeck.
    return ShownAmount(*number * factor);
}

} // namespace

// The entries must stay in OfferField's order, because the sheet finds a field's traits by
// indexing this array with the enum's value. usersOwn marks what NewListOffer carries over; the
// Money group is left out of OfferHeaderLines.
const std::array<OfferFieldTraits, OfferFieldCount> OfferFields = {{
    {OfferField::Number, OfferGroup::Offer, "number", "Номер предложения", &Offer::number, false},
    {OfferField::Date, OfferGroup::Offer, "date", "Дата", &Offer::date, false},
    {OfferField::ValidUntil, OfferGroup::Offer, "validUntil", "Действительно до",
     &Offer::validUntil, false},
    {OfferField::Customer, OfferGroup::Buyer, "customer", "Заказчик", &Offer::customer, false},
    {OfferField::CustomerInn, OfferGroup::Buyer, "customerInn", "ИНН заказчика",
     &Offer::customerInn, false},
    {OfferField::Order, OfferGroup::Buyer, "order", "Объект / заказ", &Offer::order, false},
    {OfferField::Supplier, OfferGroup::Supplier, "supplier", "Поставщик", &Offer::supplier, true},
    {OfferField::SupplierInn, OfferGroup::Supplier, "supplierInn", "ИНН", &Offer::supplierInn,
     true},
    {OfferField::SupplierKpp, OfferGroup::Supplier, "supplierKpp", "КПП", &Offer::supplierKpp,
     true},
    {OfferField::SupplierOgrn, OfferGroup::Supplier, "supplierOgrn", "ОГРН", &Offer::supplierOgrn,
     true},
    {OfferField::Address, OfferGroup::Supplier, "address", "Адрес", &Offer::address, true},
    {OfferField::Phone, OfferGroup::Supplier, "phone", "Телефон", &Offer::phone, true},
    {OfferField::Email, OfferGroup::Supplier, "email", "Эл. почта", &Offer::email, true},
    {OfferField::Bank, OfferGroup::Supplier, "bank", "Банк", &Offer::bank, true},
    {OfferField::Bik, OfferGroup::Supplier, "bik", "БИК", &Offer::bik, true},
    {OfferField::Account, OfferGroup::Supplier, "account", "Р/с", &Offer::account, true},
    {OfferField::CorrAccount, OfferGroup::Supplier, "corrAccount", "К/с", &Offer::corrAccount,
     true},
    {OfferField::Payment, OfferGroup::Terms, "payment", "Условия оплаты", &Offer::payment, true},
    {OfferField::Delivery, OfferGroup::Terms, "delivery", "Условия поставки", &Offer::delivery,
     true},
    {OfferField::LeadTime, OfferGroup::Terms, "leadTime", "Срок поставки", &Offer::leadTime, true},
    {OfferField::Note, OfferGroup::Terms, "note", "Примечание", &Offer::note, false},
    {OfferField::Manager, OfferGroup::Signature, "manager", "Менеджер", &Offer::manager, true},
    {OfferField::ManagerTitle, OfferGroup::Signature, "managerTitle", "Должность",
     &Offer::managerTitle, true},
    {OfferField::VatRate, OfferGroup::Money, "vat", "НДС, %", &Offer::vatRate, true},
    {OfferField::Markup, OfferGroup::Money, "markup", "Наценка (+) или скидка (−), %",
     &Offer::markup, false},
}};

// NewListOffer copies both switches into every new list's offer.
const std::array<OfferSwitchTraits, OfferSwitchCount> OfferSwitches = {{
    {"vatIncluded", "Цены включают НДС", &Offer::vatIncluded},
    {"vatByLines", "НДС по строкам (иначе с итога)", &Offer::vatByLines},
}};

Offer NewListOffer(const Offer& last) {
    Offer offer;
    // Customer, order, number source, dates, note and markup start empty in a new list. The
    // supplier's details, the terms, the signer and the rate come from the last one.
    for (const OfferFieldTraits& traits : OfferFields) {
        if (traits.usersOwn)
            offer.*traits.member = last.*traits.member;
    }
    for (const OfferSwitchTraits& traits : OfferSwitches)
        offer.*traits.member = last.*traits.member;
    // A rate equal to StoredVatRate is replaced by DefaultVatRate; any other rate the user typed
    // is kept.
    if (offer.vatRate == StoredVatRate)
        offer.vatRate = std::string(DefaultVatRate);
    offer.number = NextOfferNumber(last.number);
    return offer;
}

std::string NextOfferNumber(std::string_view last) {
    // digits ends as the index where the trailing run of digits begins.
    std::size_t digits = last.size();
    while (digits > 0 && last[digits - 1] >= '0' && last[digits - 1] <= '9')
        --digits;
    // A text with no trailing digit, an empty one included, restarts the numbering at 1.
    if (digits == last.size())
        return "1";
    std::string number(last);
    std::size_t at = number.size();
    // Counts up from the last digit as on paper: a 9 becomes 0 and carries to the digit before it.
    // The first digit that is not 9 takes the carry and ends the count.
    while (at > digits) {
        --at;
        if (number[at] != '9') {
            ++number[at];
            return number;
        }
        number[at] = '0';
    }
    // Every trailing digit was 9 and is now 0, so a 1 goes in front of them and the width grows:
    // "КП-99" gives "КП-100", and "9" gives "10".
    number.insert(digits, 1, '1');
    return number;
}

// Only the rate and the markup are checked; every other field takes any text.
std::optional<std::string> OfferRefusal(OfferField field, std::string_view text) {
    switch (field) {
    case OfferField::VatRate:
        return VatRateRefusal(text);
    case OfferField::Markup:
        return MarkupRefusal(text);
    default:
        return std::nullopt;
    }
}

std::optional<double> MarkupFactor(const Offer& offer) {
    if (MarkupRefusal(offer.markup))
        return std::nullopt;
    // The markup has passed its refusal, so it is either empty or a number. Empty falls to 0 and
    // gives a factor of 1; a markup of -10 gives 0.9.
    return 1.0 + calc::TypedNumber(offer.markup).value_or(0.0) / Percent;
}

OfferCharge OfferChargeOf(const PositionList& list, std::size_t row, const Offer& offer) {
    return OfferChargeOf(list.row(row).position, list.values(row), offer);
}

OfferCharge OfferChargeOf(const Position& position, const PositionValues& values,
                          const Offer& offer) {
    // Left empty on the early return, which is how a row that cannot be priced reaches the table
    // and the totals.
    OfferCharge charge;
    const std::optional<double> factor = MarkupFactor(offer);
    // A refused rate or markup empties every row alike, so the totals report the fault instead of
    // partial sums. values.cost absent means the row has no price.
    if (!factor || !VatRate(offer) || !values.valid() || !values.cost)
        return charge;
    charge.quantity = ChargedQuantityText(position, values);
    charge.price = CustomersPrice(position.price, *factor);
    charge.coating = CustomersPrice(position.coatingPerSquareMetre, *factor);
    // Without a markup the list's own cost is the amount, so the offer's line and the list's cell
    // agree to the kopeck.
    if (*factor == 1.0) {
        charge.amount = values.cost;
    } else {
        // Beyond the largest amount the product is kept roughly, for the
        // amount's text and the totals to name.
        const auto charged = [](const std::string& quantity, const std::string& price) {
            // The marked-up price is a shown amount that may carry grouping, so it is ungrouped
            // before ChargedAmount multiplies the texts.
            const std::string number = Ungrouped(price);
            return ChargedAmount(quantity, number)
                .value_or(calc::TypedNumber(quantity).value_or(0.0) *
                          calc::TypedNumber(number).value_or(0.0));
        };
        // A coating price counts only when the row has an area to multiply it by.
        const bool coated = !charge.coating.empty() && !values.coatingWithoutArea;
        // An empty price adds 0 rather than voiding the line. A quantity of 2 at a marked-up 105
        // with no coating gives 210,00.
        charge.amount =
            KopecksOf((charge.price.empty() ? 0.0 : charged(charge.quantity, charge.price)) +
                      (coated ? charged(SquareMetresText(values), charge.coating) : 0.0));
    }
    // The per-line НДС and the amount with it are filled only when OfferVatByLines holds;
    // otherwise the totals take НДС once on the sum.
    if (OfferVatByLines(offer)) {
        charge.vat = VatOf(*charge.amount, offer);
        // With included prices the amount already is the sum with НДС.
        charge.withVat =
            offer.vatIncluded ? *charge.amount : KopecksOf(*charge.amount + *charge.vat);
    }
    return charge;
}

void OfferSum::add(const OfferCharge& charge) {
    // Rows without an amount are skipped, so amounts stays empty until a priced row comes.
    if (!charge.amount)
        return;
    // Each addition is rounded to kopecks, keeping every running sum to the kopeck.
    amounts = KopecksOf(amounts.value_or(0.0) + *charge.amount);
    vat = KopecksOf(vat + charge.vat.value_or(0.0));
}

void OfferSum::add(const OfferSum& other) {
    // A part with no priced row leaves this sum unchanged, its НДС included.
    if (!other.amounts)
        return;
    amounts = KopecksOf(amounts.value_or(0.0) + *other.amounts);
    vat = KopecksOf(vat + other.vat);
}

OfferTotals OfferTotalsOf(const PositionList& list, const Offer& offer) {
    OfferSum sum;
    // Without a markup or the lines' НДС each line pays its own amount, which
    // the list has summed already: the window asks at every change, and a
    // long list is not walked again for it.
    if (MarkupFactor(offer) == 1.0 && !OfferVatByLines(offer)) {
        sum.amounts = list.totals().cost;
        return OfferTotalsOf(sum, offer);
    }
    // Each row is recomputed with the markup, so the total is the sum of the rounded line amounts
    // the customer reads.
    for (std::size_t row = 0; row < list.size(); ++row)
        sum.add(OfferChargeOf(list, row, offer));
    return OfferTotalsOf(sum, offer);
}

OfferTotals OfferTotalsOf(const OfferSum& sum, const Offer& offer) {
    OfferTotals totals;
    // The rate's fault is named before the markup's; when both pass, the fault is empty.
    totals.fault = VatRateRefusal(offer.vatRate).value_or(MarkupRefusal(offer.markup).value_or(""));
    // A fault, or the lack of any priced line, leaves net, НДС and gross all empty.
    if (!totals.fault.empty() || !sum.amounts)
        return totals;
    // Without included НДС, 270,00 at 22 % gives 59,40 and a gross of 329,40. With it included,
    // 122,00 gives 22,00 and a net of 100,00.
    const double vat = OfferVatByLines(offer) ? sum.vat : VatOf(*sum.amounts, offer);
    totals.vat = vat;
    totals.net = offer.vatIncluded ? KopecksOf(*sum.amounts - vat) : *sum.amounts;
    totals.gross = offer.vatIncluded ? *sum.amounts : KopecksOf(*sum.amounts + vat);
    // The figures are still filled in past the limit; OfferLines then shows only the fault, and
    // the sheet prints no amount in words.
    if (!WithinLargestAmount(*totals.gross) || !WithinLargestAmount(*sum.amounts))
        totals.fault = "Сумма к оплате больше " + AmountLimitText();
    return totals;
}

std::string OfferPriceText(const PositionList& list, std::size_t row, const Offer& offer,
                           ListColumn column) {
    // A refused markup leaves the list's price cell as it is rather than blank.
    const std::optional<double> factor = MarkupFactor(offer);
    const std::string price = CellText(list, row, column);
    return factor ? CustomersPrice(price, *factor) : price;
}

std::string OfferCostText(const PositionList& list, std::size_t row, const Offer& offer) {
    const OfferCharge charge = OfferChargeOf(list, row, offer);
    // A row that cannot be priced shows the list's own cost cell instead.
    if (!charge.amount)
        return CellText(list, row, ListColumn::Cost);
    return ShownAmount(*charge.amount);
}

std::vector<OfferLine> OfferLines(const PositionList& list, const Offer& offer) {
    return OfferLines(OfferTotalsOf(list, offer), offer);
}

std::vector<OfferLine> OfferLines(const OfferTotals& totals, const Offer& offer) {
    // A fault replaces every other line and has no amount beside it.
    if (!totals.fault.empty())
        return {{totals.fault, {}}};
    // No net means no priced row, and so no lines at all.
    if (!totals.net)
        return {};
    // Totals with a net and no fault were made from an accepted rate, so VatRate has a value here.
    // At a rate of 0 the net and the gross coincide, and "Без НДС" stands without an amount.
    if (*VatRate(offer) == 0.0)
        return {{"Итого", ShownAmount(*totals.gross)},
                {"Без НДС", {}},
                {"Всего к оплате", ShownAmount(*totals.gross)}};
    // The rate is printed through TextFromNumber, so the label fits IsOfferLineLabel's pattern
    // when it is read back.
    const std::string rate = "НДС " + calc::TextFromNumber(*VatRate(offer)) + " %";
    if (offer.vatIncluded)
        return {{"Итого", ShownAmount(*totals.gross)},
                {"в т.ч. " + rate, ShownAmount(*totals.vat)},
                {"Всего к оплате", ShownAmount(*totals.gross)}};
    return {{"Итого без НДС", ShownAmount(*totals.net)},
            {rate, ShownAmount(*totals.vat)},
            {"Всего с НДС", ShownAmount(*totals.gross)}};
}

bool IsOfferLineLabel(std::string_view text) {
    static constexpr std::array<std::string_view, 5> Labels = {"Итого без НДС", "Итого", "Без НДС",
                                                               "Всего к оплате", "Всего с НДС"};
    for (const std::string_view label : Labels) {
        if (text == label)
            return true;
    }
    // "НДС 22 %", "в т.ч. НДС 22 %"
    for (const std::string_view lead :
         {std::string_view("НДС "), std::string_view("в т.ч. НДС ")}) {
        // The text between the lead and the trailing " %" must parse as a number, so "НДС 22 %"
        // matches while a label with words in that place does not.
        if (text.starts_with(lead) && text.ends_with(" %") &&
            calc::TypedNumber(std::string(text.substr(lead.size(), text.size() - lead.size() - 2))))
            return true;
    }
    return false;
}

std::string OfferVatTitle(const Offer& offer) {
    // A refused rate shows as 0 in the title.
    return "НДС " + calc::TextFromNumber(VatRate(offer).value_or(0.0)) + " %, руб";
}

bool OfferVatByLines(const Offer& offer) {
    const std::optional<double> rate = VatRate(offer);
    // A rate of 0, or a refused rate, turns per-line НДС off even when the switch is on.
    return offer.vatByLines && rate && *rate > 0.0;
}

std::string OfferLinesText(const std::vector<OfferLine>& lines, std::string_view separator) {
    std::string text;
    for (const OfferLine& line : lines) {
        // The separator goes only between lines, never before the first.
        text += text.empty() ? std::string_view() : separator;
        // A line without an amount, such as "Без НДС", is its label alone.
        text += line.amount.empty() ? line.label : line.label + ": " + line.amount;
    }
    return text;
}

std::vector<std::string> OfferHeaderLines(const Offer& offer) {
    std::vector<std::string> lines;
    for (const OfferFieldTraits& traits : OfferFields) {
        const std::string& text = offer.*traits.member;
        // Empty fields are left out, as are the rate and the markup.
        if (traits.group != OfferGroup::Money && !text.empty())
            lines.push_back(std::string(traits.label) + ": " + text);
    }
    return lines;
}

} // namespace estimate
