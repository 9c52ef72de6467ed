#pragma once

// The list and its offer as a workbook (estimate/formats/workbook.h), the same
// content whichever face writes it: the sheet "Смета" with the offer's
// header, the positions with the list's columns and the customer's prices,
// the totals and the amounts with НДС; and the sheet "Раскрой" where a cut
// plan is given. Every figure is the one the list window and the
// calculation sheet show, as a number.

#include "estimate/cut/cut_list.h"
#include "estimate/formats/workbook.h"
#include "estimate/list/position_list.h"
#include "estimate/offer/offer.h"
#include "estimate/paper/sheet_content.h"

#include <cstdint>

namespace estimate {

inline constexpr std::string_view ListSheetName = "Смета";
inline constexpr std::string_view CutSheetName = "Раскрой";

// A cut plan of the list with the settings it was made with.
struct ListWorkbookCut {
    const CutPlan& plan;
    const CutSettings& settings;
};

// `cut` is the list's plan, or null for a workbook without one; `created`,
// in seconds since 1970 UTC, is when the workbook is made, and `date` the
// same day as the offer gives it.
Workbook ListWorkbook(const PositionList& list, const Offer& offer, SheetDate date,
                      std::int64_t created, const ListWorkbookCut* cut = nullptr);

} // namespace estimate
