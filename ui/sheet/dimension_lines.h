#pragma once

// Dimensions as drawings show them: extension lines, a dimension line with an
// arrowhead at each end and its value, and radius leaders with the value on a
// shelf. Thin lines in the dimensions' colour; sizes in millimetres on paper.

#include "ui/sheet/paper.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <vector>

class QPainter;

namespace ui::sheet {

struct DimensionStyle {
    static constexpr double ArrowLength = 2.2; // mm
    static constexpr double ArrowHalfWidth = 0.4;
    static constexpr double LineWidth = 0.18;
    static constexpr double ExtensionGap = 1.0; // between the object and an extension line
    static constexpr double Overshoot = 1.5;    // of an extension line past the dimension line
    static constexpr double TextGap = 0.6;      // between a line and its value
    static constexpr double LeaderLength = 4.0; // of a radius leader beyond its contour
    static constexpr double Offset = 6.0;       // of a dimension line from the object
    static const QColor Colour;

    DimensionStyle(const QPaintDevice& device, Paper paper, const QFont& font);

    // A value's width and the height of a line of text, in mm.
    double textWidth(const QString& text) const;
    double textHeight() const { return textHeight_; }
    double descent() const { return descent_; } // below a line's baseline
    // The room beside an arrowhead that a value outside its dimension takes.
    double outsideTextRoom(const QString& text) const;

    Paper paper;
    QFont font;

private:
    const QPaintDevice& device_;
    double textHeight_;
    double descent_;
};

// Where a value goes: centred on its dimension line where it fits between the
// arrowheads (else past the end or before the start), or always outside.
enum class TextPlace : std::uint8_t {
    CentreOrAfterEnd,
    CentreOrBeforeStart,
    AfterEnd,
    BeforeStart
};

class DimensionPainter {
public:
    DimensionPainter(QPainter& painter, const DimensionStyle& style);

    // The distance from `from` to `to` (in dots). The dimension line runs
    // `offset` mm to the side of the object: to the right of the direction
    // from → to, which is also where the value reads upright. With offset 0
    // it lies on the span itself and has no extension lines.
    void linear(QPointF from, QPointF to, double offset, const QString& text, TextPlace place);

    // A radius: the arrowhead on the arc at `arcPoint`, the leader out along
    // the unit vector `outward` for `length` mm, then a shelf with the value.
    void leader(QPointF arcPoint, QPointF outward, double length, const QString& text);

    // Where the values drawn so far stand, in the painter's dots: what other
    // lines keep clear of.
    const std::vector<QRectF>& textBoxes() const { return textBoxes_; }

private:
    void arrow(QPointF tip, QPointF direction);
    std::vector<QRectF> textBoxes_;

    QPainter& painter_;
    const DimensionStyle& style_;
};

} // namespace ui::sheet
