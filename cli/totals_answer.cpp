/*
 * Turns an offer's totals into CSV records laid out under a given header, or into one JSON object
 * with the net, VAT and gross sums, the offer lines and the fault text. Both forms take their
 * lines from estimate::OfferLines, so they list the same lines in the same order.
 */
#include "cli/totals_answer.h"

#include "estimate/formats/csv_columns.h"
#include "estimate/formats/json_writer.h"
#include "estimate/list/value_texts.h"

#include <optional>

namespace cli {
namespace {

void WriteAmount(estimate::JsonWriter& json, std::string_view key,
                 const std::optional<double>& amount) {
    json.key(key).number(amount ? estimate::MoneyText(*amount) : std::string());
}

} // namespace

std::string TotalsRecordsBytes(const estimate::OfferTotals& totals, const estimate::Offer& offer,
                               const estimate::csv::Record& header) {
    std::string out;
    // ColumnMap(header) and header.size() place each totals record under the list's own columns.
    for (const estimate::csv::Record& record : estimate::csv::TotalsRecords(
             estimate::OfferLines(totals, offer), estimate::csv::ColumnMap(header), header.size()))
        estimate::csv::AppendRecord(out, record);
    return out;
}

std::string TotalsJson(const estimate::OfferTotals& totals, const estimate::Offer& offer) {
    std::string out;
    estimate::JsonWriter json(out, estimate::JsonWriter::Spacing::Spaced);
    json.beginObject();
    WriteAmount(json, "net", totals.net);
    WriteAmount(json, "vat", totals.vat);
    WriteAmount(json, "gross", totals.gross);
    json.key("lines").beginArray();
    for (const estimate::OfferLine& line : estimate::OfferLines(totals, offer)) {
        json.beginObject().key("label").string(line.label);
        // Unlike the three sums, which go through number(), each line's amount is written as a
        // string of its Ungrouped text.
        json.key("amount").string(estimate::Ungrouped(line.amount)).endObject();
    }
    // The error key is written every time, even when the fault text is empty.
    json.endArray().key("error").string(totals.fault);
    json.endObject();
    out += '\n';
    return out;
}

} // namespace cli
