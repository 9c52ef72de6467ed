#pragma once

// The contours of a cross-section as the calculation takes it: a circle, or a
// rectangle with rounded corners (radius R outside, r = max(R - t, 0,3)
// inside), or for a given area a generic profile of that area. Centred on the
// origin, y downwards, in millimetres of the object times a factor: 1 gives
// the object itself, a drawing's scale gives millimetres on paper.

#include "calc/pipe.h"
#include "calc/pipe_evaluation.h"

#include <QPainterPath>
#include <QRectF>
#include <QSizeF>

namespace ui::sheet {

struct SectionOutline {
    QPainterPath outer;
    QPainterPath inner; // empty where the wall fills the section
    QRectF outerBounds;
    QRectF innerBounds;       // empty where there is no cavity
    double outerRadius = 0.0; // corner radii as drawn: a circle's radius, or
    double innerRadius = 0.0; // no more than half the shorter side
    double wall = 0.0;

    // The wall: what lies between the two contours.
    QPainterPath section() const;
};

// The object's width and height in mm. Sizes that are negative or no number
// count as zero: such a pipe has nothing to draw.
QSizeF SectionExtent(const calc::PipeGeometry& geometry, calc::ShapeKind shape);

SectionOutline OutlineOf(const calc::PipeGeometry& geometry, calc::ShapeKind shape, double factor);

} // namespace ui::sheet
