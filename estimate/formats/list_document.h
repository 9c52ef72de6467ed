#pragma once

// The list's document: its rows, the offer's header and the settings of its
// cut plan, the one value that a file is read into, written from and kept as.

#include "estimate/cut/cut_list.h"
#include "estimate/list/list_row.h"
#include "estimate/list/position_list.h"
#include "estimate/offer/offer.h"

#include <vector>

namespace estimate {

template <class Rows> struct BasicListDocument {
    // Initialized, so that a document given by some members only has the
    // defaults of the others without a warning.
    Rows rows{};
    Offer offer{};
    CutSettings cut{};

    friend bool operator==(const BasicListDocument&, const BasicListDocument&) = default;
};

// As a file gives it: the rows as typed.
using ListDocument = BasicListDocument<std::vector<ListRow>>;
// As a window holds it, its rows computed: a copy costs a pointer a row
// (position_list.h), so the kept list's writer takes one without copying rows.
using HeldDocument = BasicListDocument<PositionList>;

} // namespace estimate
