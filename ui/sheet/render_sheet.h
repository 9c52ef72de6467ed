#pragma once

// The calculation sheet, "Расчётный лист": the title and date, the offer's
// header, the table of positions with the customer's prices, the totals and
// the amounts with НДС, the alloys with their densities, π and the
// corner rule, and a drawing of each distinct cross-section to scale, unless
// the table alone is asked for.
// Printer, print preview and PDF all draw it through RenderSheet, in
// millimetres converted once from the device's resolution; the page's size,
// orientation and margins are the device's.

#include "estimate/cut/cut_view.h"
#include "estimate/paper/sheet_content.h"
#include "ui/sheet/list_core.h"

#include <QDate>
#include <QPageLayout>
#include <optional>

class QPagedPaintDevice;

namespace ui::sheet {

// A4 portrait with margins of 15 mm: the PDF's page, and the printer's unless
// the user picks another in its dialog.
QPageLayout SheetPageLayout();

// Draws the sheet from the device's current page on, with the "Раскрой"
// section of `cut` after the drawings where it is given. The number of pages,
// or nothing where the device cannot be painted on.
std::optional<int> RenderSheet(QPagedPaintDevice& device, const core::PositionList& list,
                               const QDate& date, const core::Offer& offer = {},
                               core::SheetParts parts = core::SheetParts::TableAndDrawings,
                               const core::CutPlanView* cut = nullptr);

// Draws the offer for the customer (estimate/paper/offer_sheet.h) from the device's
// current page on, on the same pages as the sheet: no drawings, no cut plan.
std::optional<int> RenderOffer(QPagedPaintDevice& device, const core::PositionList& list,
                               const QDate& date, const core::Offer& offer);

} // namespace ui::sheet
