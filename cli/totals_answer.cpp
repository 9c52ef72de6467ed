#include "cli/totals_answer.h"

#include "estimate/csv_columns.h"
#include "estimate/json_text.h"
#include "estimate/value_texts.h"

#include <optional>

namespace cli {
namespace {

void AppendAmount(std::string& out, std::string_view key, const std::optional<double>& amount) {
    estimate::AppendJsonString(out, key);
    out += ": ";
    estimate::AppendJsonNumber(out, amount ? estimate::MoneyText(*amount) : std::string());
    out += ", ";
}

} // namespace

std::string TotalsRecordsBytes(const estimate::OfferTotals& totals, const estimate::Offer& offer,
                               const estimate::csv::Record& header) {
    std::string out;
    for (const estimate::csv::Record& record : estimate::csv::TotalsRecords(
             estimate::OfferLines(totals, offer), estimate::csv::ColumnMap(header), header.size()))
        estimate::csv::AppendRecord(out, record);
    return out;
}

std::string TotalsJson(const estimate::OfferTotals& totals, const estimate::Offer& offer) {
    std::string out = "{";
    AppendAmount(out, "net", totals.net);
    AppendAmount(out, "vat", totals.vat);
    AppendAmount(out, "gross", totals.gross);
    out += "\"lines\": [";
    std::string_view separator;
    for (const estimate::OfferLine& line : estimate::OfferLines(totals, offer)) {
        out += separator;
        out += "{\"label\": ";
        estimate::AppendJsonString(out, line.label);
        out += ", \"amount\": ";
        estimate::AppendJsonString(out, estimate::Ungrouped(line.amount));
        out += '}';
        separator = ", ";
    }
    out += "], \"error\": ";
    estimate::AppendJsonString(out, totals.fault);
    out += "}\n";
    return out;
}

} // namespace cli
