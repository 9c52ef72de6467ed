/*
 * Draws dimensions in millimetres on paper onto a painter that works in dots. DimensionStyle
 * measures the font once on the device. DimensionPainter sets the pen, brush and font when it is
 * built, and both linear and leader rely on that state, since arrowheads are filled with the
 * brush. Every value drawn adds its box, in the painter's dots, to textBoxes_ so that later lines
 * can keep clear of it.
 */
#include "ui/sheet/dimension_lines.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui::sheet {

const QColor DimensionStyle::Colour = QColor(0x1a, 0x4f, 0xa0);

DimensionStyle::DimensionStyle(const QPaintDevice& device, Paper paper, const QFont& font)
    : paper(paper), font(font), device_(device) {
    const QFontMetricsF metrics(font, &device);
    // Ascent plus descent, without the font's leading.
    textHeight_ = paper.millimetres(metrics.ascent() + metrics.descent());
    descent_ = paper.millimetres(metrics.descent());
}

double DimensionStyle::textWidth(const QString& text) const {
    return paper.millimetres(QFontMetricsF(font, &device_).horizontalAdvance(text));
}

// The same distances that linear uses to set a value outside, before the start or after the end.
double DimensionStyle::outsideTextRoom(const QString& text) const {
    return ArrowLength + TextGap + textWidth(text) + TextGap;
}

DimensionPainter::DimensionPainter(QPainter& painter, const DimensionStyle& style)
    : painter_(painter), style_(style) {
    painter_.setPen(QPen(DimensionStyle::Colour, style.paper.dots(DimensionStyle::LineWidth)));
    painter_.setBrush(DimensionStyle::Colour);
    painter_.setFont(style.font);
}

void DimensionPainter::arrow(QPointF tip, QPointF direction) {
    const Paper& paper = style_.paper;
    // The base lies ArrowLength behind the tip, opposite `direction`, with a half-width to each
    // side; `direction` must be a unit vector for these sizes to hold.
    const QPointF back = -direction * paper.dots(DimensionStyle::ArrowLength);
    const QPointF side =
        QPointF(-direction.y(), direction.x()) * paper.dots(DimensionStyle::ArrowHalfWidth);
    painter_.drawPolygon(QPolygonF({tip, tip + back + side, tip + back - side}));
}

void DimensionPainter::linear(QPointF from, QPointF to, double offset, const QString& text,
                              TextPlace place) {
    const Paper& paper = style_.paper;
    const double length = paper.millimetres(QLineF(from, to).length());
    const double textWidth = style_.textWidth(text);
    // Arrowheads fit inside only where the span is at least 2 × 2.2 + 0.5 = 4.9 mm.
    const bool arrowsInside = length >= 2 * DimensionStyle::ArrowLength + 0.5;
    // Centring needs a place that allows it and room for both arrowheads, the value and a gap each
    // side; a value 6 mm wide needs a span of 4.4 + 6 + 1.2 = 11.6 mm.
    const bool centred =
        (place == TextPlace::CentreOrAfterEnd || place == TextPlace::CentreOrBeforeStart) &&
        length >= 2 * DimensionStyle::ArrowLength + textWidth + 2 * DimensionStyle::TextGap;
    const bool beforeStart =
        place == TextPlace::BeforeStart || place == TextPlace::CentreOrBeforeStart;

    // Lengths in mm along the dimension, from `from` (0) to `to` (length).
    double start = 0.0;
    double end = length;
    // With the arrowheads outside, the line runs on past each end, giving the outward arrowheads
    // their tails.
    if (!arrowsInside) {
        start -= DimensionStyle::ArrowLength + DimensionStyle::ExtensionGap;
        end += DimensionStyle::ArrowLength + DimensionStyle::ExtensionGap;
    }
    const double outside = DimensionStyle::ArrowLength + DimensionStyle::TextGap;
    double textX = (length - textWidth) / 2;
    if (!centred && beforeStart) {
        // Before the start, the value ends 2.8 mm before the start, and the line reaches TextGap
        // past the value's far end so that it stands on the line.
        textX = -outside - textWidth;
        start = std::min(start, textX - DimensionStyle::TextGap);
    } else if (!centred) {
        // Otherwise the value goes after the end, and the line stretches under it the same way.
        textX = length + outside;
        end = std::max(end, textX + textWidth + DimensionStyle::TextGap);
    }

    // A frame in dots along the dimension, y away from the object; the value
    // stands on the object's side of the line.
    painter_.save();
    painter_.translate(from);
    // After this, x runs from `from` to `to`; with Qt's y pointing down, positive y lies to the
    // right of that direction.
    painter_.rotate(std::atan2(to.y() - from.y(), to.x() - from.x()) * 180 / std::numbers::pi);
    const auto at = [&](double x, double y) { return QPointF(paper.dots(x), paper.dots(y)); };
    // Extension lines start ExtensionGap off the object and overshoot the dimension line by
    // Overshoot.
    if (offset > 0) {
        for (const double x : {0.0, length})
            painter_.drawLine(at(x, DimensionStyle::ExtensionGap),
                              at(x, offset + DimensionStyle::Overshoot));
    }
    painter_.drawLine(at(start, offset), at(end, offset));
    // Inside, the arrowheads point out at the ends; outside, they point back toward them.
    const double inward = arrowsInside ? 1.0 : -1.0;
    arrow(at(0, offset), QPointF(-inward, 0));
    arrow(at(length, offset), QPointF(inward, 0));
    // The baseline sits descent plus TextGap above the line, toward the object, so the value's
    // bottom clears the line by TextGap.
    painter_.drawText(at(textX, offset - DimensionStyle::TextGap - style_.descent()), text);
    painter_.restore();
    // The restore above dropped the frame, so it is built again; mapRect gives the axis-aligned
    // box around the rotated value, in the coordinates the painter had on entry.
    QTransform frame;
    frame.translate(from.x(), from.y());
    frame.rotate(std::atan2(to.y() - from.y(), to.x() - from.x()) * 180 / std::numbers::pi);
    textBoxes_.push_back(
        frame.mapRect(QRectF(at(textX, offset - DimensionStyle::TextGap - style_.textHeight()),
                             QSizeF(paper.dots(textWidth), paper.dots(style_.textHeight())))));
}

void DimensionPainter::leader(QPointF arcPoint, QPointF outward, double length,
                              const QString& text) {
    const Paper& paper = style_.paper;
    const QPointF end = arcPoint + outward * paper.dots(length);
    // The shelf is as wide as the value plus a gap each side, and runs left where `outward` points
    // left, otherwise right.
    const double shelf = paper.dots(style_.textWidth(text) + 2 * DimensionStyle::TextGap) *
                         (outward.x() < 0 ? -1 : 1);
    painter_.drawLine(arcPoint, end);
    painter_.drawLine(end, end + QPointF(shelf, 0));
    // The arrowhead points back into the arc.
    arrow(arcPoint, -outward);

    // The value starts TextGap in from the shelf's left end, whichever way the shelf runs.
    const double left = std::min(end.x(), end.x() + shelf) + paper.dots(DimensionStyle::TextGap);
    const double baseline = end.y() - paper.dots(DimensionStyle::TextGap + style_.descent());
    painter_.drawText(QPointF(left, baseline), text);
    // The ascent, taken as the text height less the descent.
    const double ascent = paper.dots(style_.textHeight() - style_.descent());
    textBoxes_.push_back(QRectF(left, baseline - ascent, paper.dots(style_.textWidth(text)),
                                paper.dots(style_.textHeight())));
}

} // namespace ui::sheet
