#pragma once

// The list as an offer to a customer: who it is for and from, an НДС rate and
// a markup or discount, and the totals a customer pays. The markup goes into
// each line's price and amount, as an offer shows them: the customer sees
// final prices, never the supplier's markup.
//
// The fields are texts as typed, as a position's are; a rate or a markup that
// is no number is kept, and the totals then name the fault instead of sums.

#include "estimate/list_table.h"
#include "estimate/position_list.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace estimate {

inline constexpr std::string_view DefaultVatRate = "20";

struct Offer {
    std::string customer;                              // Заказчик
    std::string order;                                 // Объект / заказ
    std::string supplier;                              // Поставщик
    std::string note;                                  // Примечание
    std::string vatRate = std::string(DefaultVatRate); // %; 0: no НДС charged
    std::string markup; // %: a markup above 0, a discount below; empty: none

    friend bool operator==(const Offer&, const Offer&) = default;
};

enum class OfferField : std::uint8_t { Customer, Order, Supplier, Note, VatRate, Markup };
inline constexpr std::size_t OfferFieldCount = 6;

struct OfferFieldTraits {
    OfferField field;
    std::string_view key;   // the document's member
    std::string_view label; // the dialog's and the sheet's
    std::string Offer::*member;
};

// In the order the dialog asks and the sheet shows them.
extern const std::array<OfferFieldTraits, OfferFieldCount> OfferFields;

// Why a field's text cannot be taken, in Russian; empty when it can. A number
// may have a decimal point ("7.5"), and an empty markup means none.
std::string OfferRefusal(OfferField field, std::string_view text);

// The factor a line's price and amount are multiplied by: 1,05 for a markup
// of 5 %; nothing when the markup is no number, a discount of 100 % or more,
// or a markup above 1000 %.
std::optional<double> MarkupFactor(const Offer& offer);

// The amounts a customer pays, in roubles to the kopeck: the line amounts
// with the markup, each rounded to the kopeck, summed; the НДС on that sum,
// rounded once; and the two together. Nothing while no valid row has an
// amount, or while the rate or the markup is no number (see `fault`). Where
// the sum to pay is beyond LargestAmount, the amounts are kept and `fault`
// says so.
struct OfferTotals {
    std::optional<double> net;
    std::optional<double> vat;
    std::optional<double> gross;
    std::string fault; // Russian; empty when the amounts can be paid to the kopeck
};
OfferTotals OfferTotalsOf(const PositionList& list, const Offer& offer);

// A line's price (or coating price) and amount as the customer sees them:
// the list's cells, with the markup where there is one (the price then to
// the kopeck).
std::string OfferPriceText(const PositionList& list, std::size_t row, const Offer& offer,
                           ListColumn column = ListColumn::Price);
std::string OfferCostText(const PositionList& list, std::size_t row, const Offer& offer);

// The totals as lines of a label and an amount, grouped: "Итого без НДС",
// "НДС 20 %", "Всего с НДС"; at a rate of 0 "Итого", "Без НДС" (no amount)
// and "Всего к оплате", as a supplier who charges no НДС writes them. One
// line with the fault when the rate or the markup is refused or the sum to
// pay would lose its kopecks; none while no row has an amount.
struct OfferLine {
    std::string label;
    std::string amount;
};
std::vector<OfferLine> OfferLines(const PositionList& list, const Offer& offer);

// The lines on one line, for a status bar: "Итого без НДС: 270,00   НДС 20 %:
// 54,00   Всего с НДС: 324,00".
std::string OfferLinesText(const std::vector<OfferLine>& lines);

// The header's filled fields as "Заказчик: ООО «Ромашка»", in the order of
// OfferFields, without the rate and the markup, which the totals carry.
std::vector<std::string> OfferHeaderLines(const Offer& offer);

} // namespace estimate
