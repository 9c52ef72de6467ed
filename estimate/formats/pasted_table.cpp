#include "estimate/formats/pasted_table.h"

#include "calc/number_text.h"
#include "estimate/offer/offer.h"

namespace estimate {
namespace {

// A quoted cell from its opening quote; gives where the cell ends.
std::size_t ReadQuoted(std::string_view text, std::size_t at, std::string& cell) {
    for (++at; at < text.size(); ++at) {
        if (text[at] != '"') {
            cell += text[at];
        } else if (at + 1 < text.size() && text[at + 1] == '"') {
            cell += '"';
            ++at;
        } else {
            return at + 1;
        }
    }
    return at;
}

// A line of the offer's totals that the list window copies under the whole
// list: its label, and its amount where it has one, alone in the line.
bool IsTotalsLine(const PastedRow& row) {
    std::size_t filled = 0;
    bool label = false;
    for (const std::string& cell : row) {
        filled += cell.empty() ? 0 : 1;
        label = label || IsOfferLineLabel(cell);
    }
    return label && filled <= 2;
}

} // namespace

std::vector<PastedRow> ReadPastedTable(std::string_view text) {
    std::vector<PastedRow> rows;
    std::size_t at = 0;
    while (at < text.size()) {
        PastedRow& row = rows.emplace_back();
        for (;;) {
            std::string& cell = row.emplace_back();
            if (at < text.size() && text[at] == '"')
                at = ReadQuoted(text, at, cell);
            while (at < text.size() && text[at] != '\t' && text[at] != '\n' && text[at] != '\r')
                cell += text[at++];
            if (at < text.size() && text[at] == '\t') {
                ++at;
                continue;
            }
            if (at < text.size() && text[at] == '\r')
                ++at;
            if (at < text.size() && text[at] == '\n')
                ++at;
            break;
        }
        if (IsTotalsLine(row))
            rows.pop_back();
    }
    return rows;
}

std::string PastedNumberText(std::string_view text) {
    const std::optional<double> value = calc::TypedNumber(text, calc::Thousands::Dropped);
    return value ? calc::TextFromNumber(*value) : std::string(text);
}

} // namespace estimate
