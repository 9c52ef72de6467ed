#pragma once

// The list's document: the file it is kept in between runs and the files of
// "Открыть…" and "Сохранить как…". JSON with a format name and a version, so
// that a later program can tell its own documents and this one refuses what
// it does not know. A row is stored with its texts as typed and its alloy as
// the catalogue position and the list text, never as a density: many grades
// share one.
//
//   {"format": "Vemlo Смета", "version": 2,
//    "offer": {"customer": "ООО «Ромашка»", "order": "Заказ 17", "supplier": "",
//              "note": "", "vat": "20", "markup": "-5"},
//    "positions": [
//     {"name": "Стойка", "shape": "квадратная", "size": "40", "height": "",
//      "wall": "2", "radius": "3", "length": "6000", "count": "10",
//      "alloy": {"position": 32, "designation": "1560 (АМг6)"},
//      "decimals": "3", "price": "350", "coating": "", "priceBasis": "т"}]}
//
// "alloy" is null when none is chosen, and has no position when its text
// names no alloy; "shape" is null when none is given. "wantedMass" stands
// only in a row whose mass, read from a CSV file, made no count. "priceBasis"
// is the unit the price is per (estimate/list/price_basis.h). Both, and the offer's
// header (estimate/offer/offer.h), came with version 2: a version 1 document reads
// with an empty header at the НДС rate of its day and its prices per kg, as a
// document or a position without the member reads; the header's members are
// texts as typed. Version 3 added the offer's switches (true or false), which
// change what the prices mean, and the offer's details.
// The settings of the list's cut plan follow as "cut"
// (estimate/cut/cut_document.h).

#include "estimate/formats/list_document.h"
#include "estimate/list/list_limits.h"

#include <functional>
#include <string>
#include <string_view>

namespace estimate {

inline constexpr std::string_view DocumentFormat = "Vemlo Смета";
inline constexpr int DocumentVersion = 3;

std::string DocumentBytes(const ListDocument& document);
std::string DocumentBytes(const HeldDocument& document);

struct DocumentReading {
    // The cut plan's defaults where the document has none.
    ListDocument document;
    std::string error; // Russian; empty when the document was read
    // Refused as made by a newer program: the user's data, which only that
    // program reads, not a damaged file.
    bool newer = false;
    bool ok() const { return error.empty(); }
};

// Reads a whole document or nothing: any fault refuses it all, with why,
// and so do more than `room` positions.
DocumentReading ReadDocument(std::string_view bytes, std::size_t room = MaxListRows);

// The same for a document that comes in pieces, which `source` gives one at a
// time and then an empty one at the end: the document is read as it comes,
// never held whole.
DocumentReading ReadDocument(const std::function<std::string_view()>& source,
                             std::size_t room = MaxListRows);

} // namespace estimate
