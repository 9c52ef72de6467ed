/*
 * Prices a position list as an offer to a customer, after checking the offer's typed НДС rate and
 * markup texts. OfferChargeOf builds one row's charged quantity, marked-up price texts, amount
 * and, where НДС goes by lines, that row's НДС. OfferTotalsOf sums those row charges to the kopeck
 * and then takes НДС from the sum when it does not go by lines. OfferLines turns the totals into
 * labelled lines. Each of these first runs the rate and markup through VatRateRefusal and
 * MarkupRefusal, so a refused text yields no amounts rather than a guessed one. The OfferFields
 * and OfferSwitches tables drive the copying into a new offer and the header lines through member
 * pointers.
 */
#include "estimate/offer.h"

#include "calc/number_text.h"
#include "estimate/charge.h"
#include "estimate/list_table.h"
#include "estimate/value_texts.h"

#include <cmath>

namespace estimate {
namespace {

constexpr double Percent = 100.0;
// The rate is a percentage from 0 to 100 inclusive; 0 means no НДС is charged.
constexpr double LargestVatRate = 100.0;
// Eleven times the price is more than any trade asks; a larger factor would
// only carry amounts past the largest that keeps its kopecks.
constexpr double LargestMarkup = 1000.0;

// A text as a number, a decimal point taken for the comma; nothing when it
// is none.
std::optional<double> Number(std::string text) {
    calc::MakeDecimalComma(text);
    return calc::NumberFromText(text);
}

std::string NotANumber(std::string_view what, std::string_view text) {
    return std::string(what) + ": «" + std::string(text) + "» — не число";
}

// The rate is read first and its bounds checked after: "120" is refused, "0" and "100" are taken.
std::string VatRateRefusal(std::string_view text) {
    const std::optional<double> rate = Number(std::string(text));
    if (!rate)
        return NotANumber("Ставка НДС", text);
    if (*rate < 0.0 || *rate > LargestVatRate)
        return "Ставка НДС — от 0 до 100 %";
    return {};
}

// An empty markup is accepted as none before any reading. A discount of exactly 100 % is refused,
// since it would make the factor 0: "-100" is refused, "-99,5" is taken, "1000" is taken and
// "1000,01" is refused.
std::string MarkupRefusal(std::string_view text) {
    if (text.empty())
        return {};
    const std::optional<double> markup = Number(std::string(text));
    if (!markup)
        return NotANumber("Наценка или скидка", text);
    if (*markup <= -Percent)
        return "Скидка должна быть меньше 100 %";
    if (*markup > LargestMarkup)
        return "Наценка — не больше 1000 %";
    return {};
}

// The rate is read only after the refusal check, so an out-of-range rate gives nothing, just as a
// non-number does.
std::optional<double> VatRate(const Offer& offer) {
    if (!VatRateRefusal(offer.vatRate).empty())
        return std::nullopt;
    return Number(offer.vatRate);
}

// The НДС of an amount at the offer's rate, to the kopeck: on top of it, or
// the part of it where the prices include НДС. On top it is exact (the
// rate's digits moved two places), so that a half kopeck rounds as on paper.
double VatOf(double amount, const Offer& offer) {
    // A refused rate would count as 0 here, but both callers return early before reaching VatOf
    // when the rate is refused.
    const double rate = VatRate(offer).value_or(0.0);
    // Where prices include НДС, the НДС part of a gross amount is amount·rate/(100+rate): 120 at
    // 20 % gives 120·20/120 = 20.
    if (offer.vatIncluded)
        return KopecksOf(amount * rate / (Percent + rate));
    // The rate's text shifted two places (20 gives 0,2) is multiplied exactly by the amount's text
    // through ChargedAmount, rounding half away from zero. Only where that fails, beyond the
    // largest amount, does the double product rounded by KopecksOf stand in.
    return ChargedAmount(MoneyText(amount),
                         calc::TextTimesPowerOfTen(calc::TextFromNumber(rate), -2))
        .value_or(KopecksOf(amount * rate / Percent));
}

} // namespace

// The last flag marks the fields NewListOffer carries over from the previous offer: the supplier's
// details, the terms, the manager and the rate. The number, date, customer, order, note and markup
// start afresh.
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

// Both switches are always carried over to a new offer.
const std::array<OfferSwitchTraits, OfferSwitchCount> OfferSwitches = {{
    {"vatIncluded", "Цены включают НДС", &Offer::vatIncluded},
    {"vatByLines", "НДС по строкам (иначе с итога)", &Offer::vatByLines},
}};

// Starts from a default Offer, so fields that are not carried over keep their defaults. The number
// is always derived from the last one.
Offer NewListOffer(const Offer& last) {
    Offer offer;
    for (const OfferFieldTraits& traits : OfferFields) {
        if (traits.usersOwn)
            offer.*traits.member = last.*traits.member;
    }
    for (const OfferSwitchTraits& traits : OfferSwitches)
        offer.*traits.member = last.*traits.member;
    if (offer.vatRate == StoredVatRate)
        offer.vatRate = std::string(DefaultVatRate);
    offer.number = NextOfferNumber(last.number);
    return offer;
}

// Counts up the run of trailing digits like a decimal counter, carrying through nines: "КП-17"
// becomes "КП-18" and "КП-199" becomes "КП-200". A text without trailing digits, an empty one
// included, gives "1".
std::string NextOfferNumber(std::string_view last) {
    std::size_t digits = last.size();
    // After this loop, `digits` is the index where the trailing run of digits begins.
    while (digits > 0 && last[digits - 1] >= '0' && last[digits - 1] <= '9')
        --digits;
    if (digits == last.size())
        return "1";
    std::string number(last);
    std::size_t at = number.size();
    while (at > digits) {
        --at;
        if (number[at] != '9') {
            ++number[at];
            return number;
        }
        number[at] = '0';
    }
    // Every digit was a nine and is now zero, so a leading 1 lengthens the run: "9" becomes "10"
    // and "A99" becomes "A100".
    number.insert(digits, 1, '1');
    return number;
}

// Only the rate and the markup are checked; every other field takes any text.
std::string OfferRefusal(OfferField field, std::string_view text) {
    switch (field) {
    case OfferField::VatRate:
        return VatRateRefusal(text);
    case OfferField::Markup:
        return MarkupRefusal(text);
    default:
        return {};
    }
}

// An empty markup reads as none, giving a factor of 1; "5" gives 1.05 and "-10" gives 0.9.
std::optional<double> MarkupFactor(const Offer& offer) {
    if (!MarkupRefusal(offer.markup).empty())
        return std::nullopt;
    return 1.0 + Number(offer.markup).value_or(0.0) / Percent;
}

// Returns a charge without an amount when the rate or the markup is refused, or when the row is
// invalid or has no cost. With a factor of exactly 1, the list's own cost stands. Otherwise the
// amount is rebuilt from the quantity text and the marked-up price texts, so that the printed line
// multiplies out.
OfferCharge OfferChargeOf(const PositionList& list, std::size_t row, const Offer& offer) {
    OfferCharge charge;
    const std::optional<double> factor = MarkupFactor(offer);
    const std::optional<double> rate = VatRate(offer);
    const PositionValues& values = list.values(row);
    if (!factor || !rate || !values.valid() || !values.cost)
        return charge;
    const Position& position = list.row(row).position;
    charge.quantity = ChargedQuantityText(position, values);
    charge.price = OfferPriceText(list, row, offer, ListColumn::Price);
    charge.coating = OfferPriceText(list, row, offer, ListColumn::Coating);
    if (*factor == 1.0) {
        charge.amount = values.cost;
    } else {
        // Beyond the largest amount the product is kept roughly, for the
        // amount's text and the totals to name.
        const auto charged = [](const std::string& quantity, const std::string& price) {
            // Group separators are removed because ChargedAmount reads texts without them.
            const std::string number = Ungrouped(price);
            return ChargedAmount(quantity, number)
                .value_or(Number(quantity).value_or(0.0) * Number(number).value_or(0.0));
        };
        // The coating is charged only where it has a price and an area to charge it on.
        const bool coated = !charge.coating.empty() && !values.coatingWithoutArea;
        charge.amount =
            KopecksOf((charge.price.empty() ? 0.0 : charged(charge.quantity, charge.price)) +
                      (coated ? charged(SquareMetresText(values), charge.coating) : 0.0));
    }
    // With НДС on top, the line's total is its amount plus НДС, rounded to the kopeck; with НДС
    // included, the amount already is that total.
    if (OfferVatByLines(offer)) {
        charge.vat = VatOf(*charge.amount, offer);
        charge.withVat =
            offer.vatIncluded ? *charge.amount : KopecksOf(*charge.amount + *charge.vat);
    }
    return charge;
}

// The rate's fault is named before the markup's. Nothing is summed while the list's own totals
// have no cost.
OfferTotals OfferTotalsOf(const PositionList& list, const Offer& offer) {
    OfferTotals totals;
    totals.fault = VatRateRefusal(offer.vatRate);
    if (totals.fault.empty())
        totals.fault = MarkupRefusal(offer.markup);
    if (!totals.fault.empty() || !list.totals().cost)
        return totals;
    double sum = 0.0;
    double vat = 0.0;
    for (std::size_t row = 0; row < list.size(); ++row) {
        const OfferCharge charge = OfferChargeOf(list, row, offer);
        if (!charge.amount)
            continue;
        // The sum is rounded to the kopeck after each addition, so the error of adding doubles
        // cannot build up across many rows.
        sum = KopecksOf(sum + *charge.amount);
        vat = KopecksOf(vat + charge.vat.value_or(0.0));
    }
    if (!OfferVatByLines(offer))
        vat = VatOf(sum, offer);
    totals.vat = vat;
    // Sum 270 at 20 % on top gives vat 54, net 270 and gross 324. Sum 324 with НДС included gives
    // vat 54, net 270 and gross 324.
    totals.net = offer.vatIncluded ? KopecksOf(sum - vat) : sum;
    totals.gross = offer.vatIncluded ? sum : KopecksOf(sum + vat);
    // The amounts are kept even when this fault is set, and both the sum and the gross are checked
    // against the limit.
    if (!WithinLargestAmount(*totals.gross) || !WithinLargestAmount(sum))
        totals.fault = "Сумма к оплате больше " + AmountLimitText();
    return totals;
}

// The cell's text comes back unchanged when the markup is refused, when the factor is 1, or when
// the cell holds no number. Otherwise, for example, a price of 1000 with a 5 % markup shows as
// 1050.
std::string OfferPriceText(const PositionList& list, std::size_t row, const Offer& offer,
                           ListColumn column) {
    std::string price = CellText(list, row, column);
    const std::optional<double> factor = MarkupFactor(offer);
    const std::optional<double> number = Number(Ungrouped(price));
    if (!factor || *factor == 1.0 || !number)
        return price;
    return ShownAmount(*number * *factor);
}

std::string OfferCostText(const PositionList& list, std::size_t row, const Offer& offer) {
    const OfferCharge charge = OfferChargeOf(list, row, offer);
    // Rows with no charged amount show the list's own cost cell.
    if (!charge.amount)
        return CellText(list, row, ListColumn::Cost);
    return ShownAmount(*charge.amount);
}

std::vector<OfferLine> OfferLines(const PositionList& list, const Offer& offer) {
    const OfferTotals totals = OfferTotalsOf(list, offer);
    if (!totals.fault.empty())
        return {{totals.fault, {}}};
    if (!totals.net)
        return {};
    // VatRate is dereferenced only after OfferTotalsOf found no fault, which means the rate was
    // accepted.
    if (*VatRate(offer) == 0.0)
        return {{"Итого", ShownAmount(*totals.gross)},
                {"Без НДС", {}},
                {"Всего к оплате", ShownAmount(*totals.gross)}};
    const std::string rate = "НДС " + calc::TextFromNumber(*VatRate(offer)) + " %";
    if (offer.vatIncluded)
        return {{"Итого", ShownAmount(*totals.gross)},
                {"в т.ч. " + rate, ShownAmount(*totals.vat)},
                {"Всего к оплате", ShownAmount(*totals.gross)}};
    return {{"Итого без НДС", ShownAmount(*totals.net)},
            {rate, ShownAmount(*totals.vat)},
            {"Всего с НДС", ShownAmount(*totals.gross)}};
}

std::string OfferVatTitle(const Offer& offer) {
    // A refused rate shows as 0 in the title.
    return "НДС " + calc::TextFromNumber(VatRate(offer).value_or(0.0)) + " %, руб";
}

bool OfferVatByLines(const Offer& offer) {
    const std::optional<double> rate = VatRate(offer);
    // Per-line НДС needs an accepted rate above zero; at 0 there is no НДС to split.
    return offer.vatByLines && rate && *rate > 0.0;
}

std::string OfferLinesText(const std::vector<OfferLine>& lines) {
    std::string text;
    for (const OfferLine& line : lines) {
        // Lines are joined by three spaces, with none before the first.
        text += text.empty() ? "" : "   ";
        text += line.amount.empty() ? line.label : line.label + ": " + line.amount;
    }
    return text;
}

std::vector<std::string> OfferHeaderLines(const Offer& offer) {
    std::vector<std::string> lines;
    for (const OfferFieldTraits& traits : OfferFields) {
        const std::string& text = offer.*traits.member;
        // The Money group, which holds the rate and the markup, is skipped, and so are empty
        // fields.
        if (traits.group != OfferGroup::Money && !text.empty())
            lines.push_back(std::string(traits.label) + ": " + text);
    }
    return lines;
}

} // namespace estimate
