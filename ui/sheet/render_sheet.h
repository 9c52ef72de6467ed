#pragma once

// The calculation sheet, "Расчётный лист": the title and date, the table of
// positions with the totals, the alloys with their densities, π and the
// corner rule, and a drawing of each valid position's cross-section to scale.
// Printer, print preview and PDF all draw it through RenderSheet, in
// millimetres converted once from the device's resolution; the page's size,
// orientation and margins are the device's.

#include "estimate/cut_view.h"
#include "estimate/position_list.h"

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
std::optional<int> RenderSheet(QPagedPaintDevice& device, const ::estimate::PositionList& list,
                               const QDate& date, const ::estimate::CutPlanView* cut = nullptr);

} // namespace ui::sheet
