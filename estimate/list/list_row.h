#pragma once

// One row of a list of pipes: a position, and the texts a file gave for its
// shape, alloy or price basis where they named none, so that the row can say why it is no
// pipe and give the text back when it is written again. Every face of the
// list (its table, the CSV columns, the document, the clipboard, the sheet
// and the batch command) stands on this one row.

#include "estimate/list/position.h"

#include <string>

namespace estimate {

struct ListRow {
    Position position;
    std::string unknownShape;      // the text, when it named no shape
    std::string unknownAlloy;      // the text, when it named no alloy
    std::string unknownPriceBasis; // the text, when it named no basis of the price
    // The mass a file asked for in place of a count, when no count makes it:
    // the count stays empty, and the row says why.
    std::string wantedMass;

    friend bool operator==(const ListRow&, const ListRow&) = default;
};

// Why a row describes no pipe, in Russian; empty when it is one.
std::string RowFaultText(const ListRow& row, const PositionValues& values);

// The alloy's designation as the list shows it, or the text that named none.
std::string AlloyText(const ListRow& row);

// The unit the price is per as the list shows it ("т"), or the text that
// named none.
std::string PriceBasisUnitText(const ListRow& row);

} // namespace estimate
