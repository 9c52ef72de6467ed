#include "estimate/offer.h"

#include "calc/number_text.h"
#include "estimate/list_table.h"
#include "estimate/value_texts.h"

#include <cmath>

namespace estimate {
namespace {

constexpr double Percent = 100.0;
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

std::string VatRateRefusal(std::string_view text) {
    const std::optional<double> rate = Number(std::string(text));
    if (!rate)
        return NotANumber("Ставка НДС", text);
    if (*rate < 0.0 || *rate > LargestVatRate)
        return "Ставка НДС — от 0 до 100 %";
    return {};
}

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

std::optional<double> VatRate(const Offer& offer) {
    if (!VatRateRefusal(offer.vatRate).empty())
        return std::nullopt;
    return Number(offer.vatRate);
}

} // namespace

const std::array<OfferFieldTraits, OfferFieldCount> OfferFields = {{
    {OfferField::Customer, "customer", "Заказчик", &Offer::customer},
    {OfferField::Order, "order", "Объект / заказ", &Offer::order},
    {OfferField::Supplier, "supplier", "Поставщик", &Offer::supplier},
    {OfferField::Note, "note", "Примечание", &Offer::note},
    {OfferField::VatRate, "vat", "НДС, %", &Offer::vatRate},
    {OfferField::Markup, "markup", "Наценка (+) или скидка (−), %", &Offer::markup},
}};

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

std::optional<double> MarkupFactor(const Offer& offer) {
    if (!MarkupRefusal(offer.markup).empty())
        return std::nullopt;
    return 1.0 + Number(offer.markup).value_or(0.0) / Percent;
}

OfferTotals OfferTotalsOf(const PositionList& list, const Offer& offer) {
    OfferTotals totals;
    totals.fault = VatRateRefusal(offer.vatRate);
    if (totals.fault.empty())
        totals.fault = MarkupRefusal(offer.markup);
    if (!totals.fault.empty() || !list.totals().cost)
        return totals;
    const double factor = *MarkupFactor(offer);
    if (factor == 1.0) {
        totals.net = list.totals().cost;
    } else {
        double net = 0.0;
        for (std::size_t row = 0; row < list.size(); ++row) {
            const PositionValues& values = list.values(row);
            if (values.valid() && values.cost)
                net += KopecksOf(*values.cost * factor);
        }
        totals.net = KopecksOf(net);
    }
    totals.vat = KopecksOf(*totals.net * *VatRate(offer) / Percent);
    totals.gross = KopecksOf(*totals.net + *totals.vat);
    if (!WithinLargestAmount(*totals.gross))
        totals.fault = "Сумма к оплате больше " + AmountLimitText();
    return totals;
}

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
    const PositionValues& values = list.values(row);
    const std::optional<double> factor = MarkupFactor(offer);
    if (!factor || !values.valid() || !values.cost)
        return CellText(list, row, ListColumn::Cost);
    return ShownAmount(KopecksOf(*values.cost * *factor));
}

std::vector<OfferLine> OfferLines(const PositionList& list, const Offer& offer) {
    const OfferTotals totals = OfferTotalsOf(list, offer);
    if (!totals.fault.empty())
        return {{totals.fault, {}}};
    if (!totals.net)
        return {};
    if (*VatRate(offer) == 0.0)
        return {{"Итого", ShownAmount(*totals.net)},
                {"Без НДС", {}},
                {"Всего к оплате", ShownAmount(*totals.gross)}};
    return {{"Итого без НДС", ShownAmount(*totals.net)},
            {"НДС " + calc::TextFromNumber(*VatRate(offer)) + " %", ShownAmount(*totals.vat)},
            {"Всего с НДС", ShownAmount(*totals.gross)}};
}

std::string OfferLinesText(const std::vector<OfferLine>& lines) {
    std::string text;
    for (const OfferLine& line : lines) {
        text += text.empty() ? "" : "   ";
        text += line.amount.empty() ? line.label : line.label + ": " + line.amount;
    }
    return text;
}

std::vector<std::string> OfferHeaderLines(const Offer& offer) {
    std::vector<std::string> lines;
    for (const OfferFieldTraits& traits : OfferFields) {
        const std::string& text = offer.*traits.member;
        if (traits.field != OfferField::VatRate && traits.field != OfferField::Markup &&
            !text.empty())
            lines.push_back(std::string(traits.label) + ": " + text);
    }
    return lines;
}

} // namespace estimate
