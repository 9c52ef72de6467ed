#pragma once

// The list as an offer to a customer: who it is for and from, an НДС rate and
// a markup or discount, and the totals a customer pays. The markup goes into
// each line's price and amount, as an offer shows them: the customer sees
// final prices, never the supplier's markup.
//
// The fields are texts as typed, as a position's are; a rate or a markup that
// is no number is kept, and the totals then name the fault instead of sums.

#include "estimate/list/list_table.h"
#include "estimate/list/position_list.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace estimate {

// The general rate of НДС since 1 January 2026, which a new list takes; a
// stored list keeps the rate it holds, and one stored before the rate was
// kept has the rate of its day.
inline constexpr std::string_view DefaultVatRate = "22";
inline constexpr std::string_view StoredVatRate = "20";

struct Offer {
    std::string number;       // № of the offer
    std::string date;         // as written on it; empty: the day it is printed
    std::string validUntil;   // Действительно до
    std::string customer;     // Заказчик (the buyer)
    std::string customerInn;  // ИНН of the buyer
    std::string order;        // Объект / заказ
    std::string supplier;     // Поставщик
    std::string supplierInn;  // ИНН
    std::string supplierKpp;  // КПП
    std::string supplierOgrn; // ОГРН
    std::string address;      // the supplier's
    std::string phone;        // the supplier's
    std::string email;        // the supplier's
    std::string bank;         // the supplier's bank
    std::string bik;          // БИК
    std::string account;      // р/с
    std::string corrAccount;  // к/с
    std::string payment;      // Условия оплаты
    std::string delivery;     // Условия поставки
    std::string leadTime;     // Срок поставки
    std::string note;         // Примечание
    std::string manager;      // who signs
    std::string managerTitle; // the signer's position
    std::string vatRate = std::string(DefaultVatRate); // %; 0: no НДС charged
    std::string markup;       // %: a markup above 0, a discount below; empty: none
    bool vatIncluded = false; // the prices are quoted with НДС
    bool vatByLines = false;  // НДС on each line, as an invoice has it; else on the total

    friend bool operator==(const Offer&, const Offer&) = default;
};

enum class OfferField : std::uint8_t {
    Number,
    Date,
    ValidUntil,
    Customer,
    CustomerInn,
    Order,
    Supplier,
    SupplierInn,
    SupplierKpp,
    SupplierOgrn,
    Address,
    Phone,
    Email,
    Bank,
    Bik,
    Account,
    CorrAccount,
    Payment,
    Delivery,
    LeadTime,
    Note,
    Manager,
    ManagerTitle,
    VatRate,
    Markup,
};
inline constexpr std::size_t OfferFieldCount = 25;

// Where a field stands: the dialog's groups, and the offer's blocks.
enum class OfferGroup : std::uint8_t { Offer, Buyer, Supplier, Terms, Signature, Money };

inline constexpr std::size_t OfferGroupCount = 6;

// The groups' titles, in the order the dialog shows them.
struct OfferGroupTraits {
    OfferGroup group;
    std::string_view title;
};
inline constexpr std::array<OfferGroupTraits, OfferGroupCount> OfferGroups = {{
    {OfferGroup::Offer, "Предложение"},
    {OfferGroup::Buyer, "Покупатель"},
    {OfferGroup::Supplier, "Поставщик"},
    {OfferGroup::Terms, "Условия"},
    {OfferGroup::Signature, "Подпись"},
    {OfferGroup::Money, "Цены и НДС"},
}};

struct OfferFieldTraits {
    OfferField field;
    OfferGroup group;
    std::string_view key;   // the document's member
    std::string_view label; // the dialog's and the sheet's
    std::string Offer::*member;
    bool usersOwn; // the user's own, which a new list keeps
};

// In the order the dialog asks and the sheet shows them.
extern const std::array<OfferFieldTraits, OfferFieldCount> OfferFields;

// The offer's switches, as the document keeps them and the dialog asks.
struct OfferSwitchTraits {
    std::string_view key;
    std::string_view label;
    bool Offer::*member;
};
inline constexpr std::size_t OfferSwitchCount = 2;
extern const std::array<OfferSwitchTraits, OfferSwitchCount> OfferSwitches;

// Where НДС is charged, as the dialog offers the choice of `vatByLines`:
// "НДС:" "с итога" / "по строкам".
inline constexpr std::string_view OfferVatWayLabel = "НДС:";
inline constexpr std::string_view OfferVatOnTotal = "с итога";
inline constexpr std::string_view OfferVatOnLines = "по строкам";

// The offer of a new list: the user's own fields kept from the last one, a
// rate of 20 % (the general rate before 2026) taken as today's, and the
// number after the last one.
Offer NewListOffer(const Offer& last);

// The number after the last one: its last digits counted up, their width
// kept ("КП-009" → "КП-010"); "1" after none or after one that ends in no
// digit.
std::string NextOfferNumber(std::string_view last);

// Why a field's text cannot be taken, in Russian; nothing when it can. A number
// may have a decimal point ("7.5"), and an empty markup means none.
std::optional<std::string> OfferRefusal(OfferField field, std::string_view text);

// The factor a line's price and amount are multiplied by: 1,05 for a markup
// of 5 %; nothing when the markup is no number, a discount of 100 % or more,
// or a markup above 1000 %.
std::optional<double> MarkupFactor(const Offer& offer);

// A line as the customer is charged for it, every figure as printed: the
// quantity in the unit of the price (estimate/offer/charge.h), the price with the
// markup to the kopeck, and the amount, exactly the quantity times the price
// (and the area times the coating's price) rounded to the kopeck. The amount
// is with НДС where the prices include it. Its НДС, and the amount with it
// where the prices are without, stand only where НДС is charged by lines.
// All empty for a row that is no pipe or has no price, or while the rate or
// the markup is refused.
struct OfferCharge {
    std::string quantity;
    std::string price;
    std::string coating;
    std::optional<double> amount;
    std::optional<double> vat;
    std::optional<double> withVat;
};
OfferCharge OfferChargeOf(const PositionList& list, std::size_t row, const Offer& offer);
OfferCharge OfferChargeOf(const Position& position, const PositionValues& values,
                          const Offer& offer);

// The lines' amounts added up as they come, for a list read row by row; the
// sums of parts of a list add up as the list's. Each sum is to the kopeck.
struct OfferSum {
    std::optional<double> amounts; // nothing while no line has an amount
    double vat = 0.0;              // of the lines, where НДС is charged by lines

    void add(const OfferCharge& charge);
    void add(const OfferSum& other);
};

// The amounts a customer pays, in roubles to the kopeck: the sum of the
// lines' amounts; the НДС on that sum, rounded once, or the sum of the
// lines' НДС where it is charged by lines; the sum without НДС and with it,
// one of them the lines' sum as the prices are quoted. Nothing while no
// valid row has an amount, or while the rate or the markup is no number (see
// `fault`). Where the sum to pay is beyond LargestAmount, `fault` says so.
struct OfferTotals {
    std::optional<double> net;
    std::optional<double> vat;
    std::optional<double> gross;
    std::string fault; // Russian; empty when the amounts can be paid to the kopeck
};
OfferTotals OfferTotalsOf(const PositionList& list, const Offer& offer);
OfferTotals OfferTotalsOf(const OfferSum& sum, const Offer& offer);

// A line's price (or coating price) and amount as the customer sees them:
// the list's cells, with the markup where there is one (the price then to
// the kopeck).
std::string OfferPriceText(const PositionList& list, std::size_t row, const Offer& offer,
                           ListColumn column = ListColumn::Price);
std::string OfferCostText(const PositionList& list, std::size_t row, const Offer& offer);

// The totals as lines of a label and an amount, grouped: "Итого без НДС",
// "НДС 22 %", "Всего с НДС"; with prices that include НДС "Итого", "в т.ч.
// НДС 22 %", "Всего к оплате"; at a rate of 0 "Итого", "Без НДС" (no
// amount) and "Всего к оплате", as a supplier who charges no НДС writes
// them. One line with the fault when the rate or the markup is refused or the
// sum to pay would lose its kopecks; none while no row has an amount.
struct OfferLine {
    std::string label;
    std::string amount;
};
std::vector<OfferLine> OfferLines(const PositionList& list, const Offer& offer);
std::vector<OfferLine> OfferLines(const OfferTotals& totals, const Offer& offer);

// Whether a text is one of the totals' labels, as a CSV file's record of
// the totals has it in the name's column: such a record is no position.
bool IsOfferLineLabel(std::string_view text);

// The column titles of a line's НДС and its amount with НДС, where НДС is
// charged by lines: "НДС 22 %, руб", "Сумма с НДС, руб".
std::string OfferVatTitle(const Offer& offer);
inline constexpr std::string_view OfferWithVatTitle = "Сумма с НДС, руб";

// Whether the lines show their НДС: charged by lines at a rate above 0.
bool OfferVatByLines(const Offer& offer);

// The lines on one line, for a status bar: "Итого без НДС: 270,00   НДС 22 %:
// 59,40   Всего с НДС: 329,40".
// With a line end for the separator, the lines as a block under a table.
std::string OfferLinesText(const std::vector<OfferLine>& lines, std::string_view separator = "   ");

// The header's filled fields as "Заказчик: ООО «Ромашка»", in the order of
// OfferFields, without the rate and the markup, which the totals carry.
std::vector<std::string> OfferHeaderLines(const Offer& offer);

} // namespace estimate
