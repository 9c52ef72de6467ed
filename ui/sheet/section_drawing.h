#pragma once

// The drawing of one cross-section, to scale: the wall hatched between the
// outer and the inner contour, centre lines, the dimensions with their values
// (the diameter and the wall of a round tube; the sides, the wall and both
// corner radii of a square or rectangular one; the area of a given-area
// profile, drawn as a generic outline of that area) and the scale note.
// The sheet, the preview and the tests all draw through this one function.

#include "calc/pipe.h"
#include "calc/pipe_evaluation.h"
#include "ui/sheet/drawing_scale.h"
#include "ui/sheet/paper.h"

#include <QLineF>
#include <QRectF>
#include <vector>

class QPainter;

namespace ui::sheet {

struct SectionDrawing {
    DrawingScale scale;
    QRectF object; // where the outer contour's bounds stand, in dots
    // The dimensions' values, and the pieces of the centre lines, which
    // stop short of every value they would cross: in dots.
    std::vector<QRectF> labels;
    std::vector<QLineF> centreLines;
};

// Draws into `box` (in the painter's dots) at the largest standard scale that
// leaves room for the dimensions and the note. Leaves the painter's state as
// it found it.
SectionDrawing DrawSection(QPainter& painter, const QRectF& box, const calc::PipeGeometry& geometry,
                           calc::ShapeKind shape, Paper paper);

} // namespace ui::sheet
