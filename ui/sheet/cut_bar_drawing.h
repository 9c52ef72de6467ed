#pragma once

// A cutting pattern drawn to scale as a bar: the trimmed end and the offcut
// hatched (a usable offcut in green, scrap in grey), the pieces labelled with
// their position and length where the label fits, the kerfs where they are at
// least a line wide. The list window's plan and the sheet's "Раскрой"
// section both paint their bars through DrawCutBar.

#include "estimate/cut/cut_view.h"
#include "ui/sheet/list_core.h"

#include <QRectF>
#include <vector>

class QFont;
class QPainter;

namespace ui::sheet {

// The places of a bar's pieces, in its view's order, for tool-tips.
struct DrawnCutBar {
    std::vector<QRectF> pieces;
};

// Paints `bar` across `bounds`, its stock length the whole width; `line` is
// the width of a thin line in the device's units.
DrawnCutBar DrawCutBar(QPainter& painter, const QRectF& bounds, const core::CutBarView& bar,
                       const QFont& font, double line);

} // namespace ui::sheet
