/*
 * Paints one cutting pattern to scale across a rectangle, left to right. The trimmed end comes
 * first, cross-hatched as scrap, then each piece with a kerf strip between neighbours, then the
 * offcut placed flush with the right edge. A running x hands each part's right edge to the next.
 * The painter's state is saved and restored around the whole bar, and the result lists every
 * piece's rectangle in the view's order.
 */
#include "ui/sheet/cut_bar_drawing.h"

#include "encoding/utf8.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace ui::sheet {
namespace {

const QColor PieceFill(0xd6, 0xe6, 0xf5);
const QColor PieceEdge(0x2b, 0x4c, 0x6f);
const QColor KerfColour(0xb0, 0x30, 0x30);
const QColor UsableHatch(0x2e, 0x7d, 0x32);
const QColor ScrapHatch(0x75, 0x75, 0x75);

// Diagonal lines across `area`, and the other diagonal too for scrap: drawn
// as lines, so that they keep their spacing on a printer as on the screen.
void Hatch(QPainter& painter, const QRectF& area, const QColor& colour, bool cross, double line) {
    // A zero-width area, such as a trim of zero length, draws nothing.
    if (area.width() <= 0)
        return;
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    painter.setPen(QPen(colour, line));
    const double step = std::max(area.height() / 3.0, 3.0 * line);
    // Each line climbs at 45° in dots from the bottom to the top; starting one height left of the
    // area covers its bottom-left corner, and the clip cuts off what overhangs.
    for (double x = area.left() - area.height(); x < area.right(); x += step) {
        painter.drawLine(QPointF(x, area.bottom()), QPointF(x + area.height(), area.top()));
        if (cross)
            painter.drawLine(QPointF(x, area.top()), QPointF(x + area.height(), area.bottom()));
    }
    painter.restore();
}

// Draws `text` in the middle of `area` if it fits there.
bool Label(QPainter& painter, const QRectF& area, const QString& text,
           const QFontMetricsF& metrics) {
    // The text must leave one average character of room across the area, so that a label never
    // touches a piece's edges.
    if (metrics.horizontalAdvance(text) + metrics.averageCharWidth() > area.width() ||
        metrics.height() > area.height())
        return false;
    painter.drawText(area, Qt::AlignCenter, text);
    return true;
}

} // namespace

DrawnCutBar DrawCutBar(QPainter& painter, const QRectF& bounds, const core::CutBarView& bar,
                       const QFont& font, double line) {
    DrawnCutBar drawn;
    // With no stock length nothing is painted and no piece places are returned; this also keeps
    // the scale below from dividing by zero.
    if (bar.stock <= 0)
        return drawn;
    // Dots per unit of length; a stock of 6000 across 600 dots gives 0.1, so a piece of 1500 is
    // 150 dots wide.
    const double scale = bounds.width() / static_cast<double>(bar.stock);
    const auto width = [scale](cutting::Length length) {
        return static_cast<double>(length) * scale;
    };
    painter.save();
    painter.setFont(font);
    // Measured on the painter's device, so that label sizes match a printer's resolution as well
    // as the screen's.
    const QFontMetricsF metrics(font, painter.device());
    double x = bounds.left();

    const QRectF trim(x, bounds.top(), width(bar.trim), bounds.height());
    Hatch(painter, trim, ScrapHatch, true, line);
    x = trim.right();

    for (std::size_t i = 0; i < bar.pieces.size(); ++i) {
        // A kerf lies only between two pieces, never before the first.
        if (i > 0) {
            const QRectF kerf(x, bounds.top(), width(bar.kerf), bounds.height());
            // A kerf narrower than a line is left unpainted, but x still moves past it.
            if (kerf.width() >= line)
                painter.fillRect(kerf, KerfColour);
            x = kerf.right();
        }
        const core::CutPieceView& piece = bar.pieces[i];
        const QRectF area(x, bounds.top(), width(piece.length), bounds.height());
        painter.setPen(QPen(PieceEdge, line));
        painter.setBrush(PieceFill);
        painter.drawRect(area);
        painter.setPen(Qt::black);
        // Where the whole label is too long, the length alone; the tool-tip
        // still names the position.
        if (!Label(painter, area, encoding::FromUtf8(piece.label), metrics))
            Label(painter, area, encoding::FromUtf8(core::MillimetresText(piece.length)), metrics);
        // Every piece's place is recorded, whether or not a label fitted.
        drawn.pieces.push_back(area);
        x = area.right();
    }

    if (bar.offcut > 0) {
        // The offcut is measured from the right edge, not from x; the strip between the last piece
        // and the offcut becomes the parting cut.
        const QRectF offcut(bounds.right() - width(bar.offcut), bounds.top(), width(bar.offcut),
                            bounds.height());
        const QRectF parting(x, bounds.top(), offcut.left() - x, bounds.height());
        if (parting.width() >= line)
            painter.fillRect(parting, KerfColour);
        // A usable offcut gets single green hatching, scrap gets cross-hatching in grey.
        Hatch(painter, offcut, bar.usableOffcut ? UsableHatch : ScrapHatch, !bar.usableOffcut,
              line);
        painter.setPen(Qt::black);
        const QString length = encoding::FromUtf8(core::MillimetresText(bar.offcut));
        // The length's text box, widened by a line on each side.
        const QRectF inside = metrics.boundingRect(length).adjusted(-line, 0, line, 0);
        // The length is shown only where the plate plus one average character fits the offcut's
        // width; the height is not checked.
        if (inside.width() + metrics.averageCharWidth() <= offcut.width()) {
            const QRectF plate(offcut.center() - QPointF(inside.width() / 2, inside.height() / 2),
                               inside.size());
            // The white plate keeps the hatching from running through the digits.
            painter.fillRect(plate, Qt::white);
            painter.drawText(plate, Qt::AlignCenter, length);
        }
    }

    // The outline goes on last, over the pieces' and hatching's edges.
    painter.setPen(QPen(Qt::black, line));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(bounds);
    painter.restore();
    return drawn;
}

} // namespace ui::sheet
