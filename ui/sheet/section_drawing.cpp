/*
 * Draws one cross-section to scale into a box. DrawSection builds the value texts from the
 * geometry and asks the Drawing how many millimetres each side needs for its dimensions and scale
 * note. It picks the scale that fits the object into what is left, then gets the outline at that
 * scale. A transform centres the outline's bounds in that room and turns paper millimetres into
 * the painter's dots. Drawing::draw then paints in a fixed order: hatching clipped to the wall,
 * the scale note, either the area note or the dimensions with centre lines broken around every
 * label, and the contours last.
 */
#include "ui/sheet/section_drawing.h"

#include "calc/number_text.h"
#include "encoding/utf8.h"
#include "ui/sheet/dimension_lines.h"
#include "ui/sheet/section_outline.h"
#include "ui/sheet/sheet_fonts.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui::sheet {
namespace {

// Size in points of the font used for every value, leader text and note in the drawing.
constexpr double DimensionPoints = 7.0;
constexpr double ContourWidth = 0.5; // mm
// Hatch pen width and the hatch spacing, the spacing measured across the lines, both in mm.
constexpr double HatchWidth = 0.13;
constexpr double HatchSpacing = 1.5;
// How far, in mm, the centre lines run past the outer contour's bounds before being cut back to
// the box.
constexpr double CentreLineOvershoot = 2.0;
constexpr double Edge = 0.5; // kept free along the box's sides
const QColor HatchColour(0x40, 0x40, 0x40);
const QString GenericNote = QStringLiteral("контур условный");

// Each component of a 45° unit vector; dividing a horizontal or vertical distance by it gives the
// length along a 45° leader.
const double Diagonal = std::numbers::sqrt2 / 2; // cos 45°

// How far above the outer contour the inner radius's shelf stands: clear of
// the height's dimension line, which reaches past the contour where its
// arrowheads stand outside.
constexpr double InnerLeaderRise =
    DimensionStyle::ArrowLength + DimensionStyle::ExtensionGap + DimensionStyle::TextGap;

// Writes a size in mm the way the calculation's numbers are written, converted from UTF-8 for Qt.
QString Value(double millimetres) {
    return encoding::FromUtf8(calc::TextFromNumber(millimetres));
}

// The room around the object, in mm, that its dimensions take.
struct Margins {
    // Every side starts at Edge, so even a side without dimensions keeps the drawing off the box's
    // border.
    double left = Edge;
    double top = Edge;
    double right = Edge;
    double bottom = Edge;
};

// An empty string means the value is not drawn; LabelsOf sets only the fields of the shape's own
// case.
struct Labels {
    QString width;  // Ø20, or the side or width
    QString height; // tubes with sides only
    QString wall;
    QString outerRadius; // empty for a sharp corner
    QString innerRadius;
    QString area; // the given-area shape only
};

// Texts come from the unscaled geometry, so values read in the object's mm whatever the drawing's
// scale. The inner radius is labelled even when zero; whether its leader appears depends on a
// cavity existing.
Labels LabelsOf(const calc::PipeGeometry& geometry, calc::ShapeKind shape) {
    Labels labels;
    switch (shape) {
    case calc::ShapeKind::Round:
        labels.width = "Ø" + Value(geometry.width);
        labels.wall = Value(geometry.wall);
        break;
    case calc::ShapeKind::Square:
    case calc::ShapeKind::Rectangular:
        labels.width = Value(geometry.width);
        labels.height = Value(geometry.height);
        labels.wall = Value(geometry.wall);
        // A sharp outer corner gets no label, and dimensions then skips its leader.
        if (geometry.outerRadius > 0)
            labels.outerRadius = "R" + Value(geometry.outerRadius);
        labels.innerRadius = "r" + Value(geometry.innerRadius);
        break;
    case calc::ShapeKind::GivenArea:
        labels.area = "F = " + Value(geometry.sectionArea) + " мм²";
        break;
    }
    return labels;
}

class Drawing {
public:
    // The dimension style is built for this painter's device and paper, and its text sizes are
    // used as paper mm in the margins.
    Drawing(QPainter& painter, Paper paper, calc::ShapeKind shape, Labels labels)
        : painter_(painter), paper_(paper), shape_(shape), labels_(std::move(labels)),
          style_(*painter.device(), paper, SheetFont(DimensionPoints)) {}

    Margins margins() const;
    // Room in mm for the scale note under the drawing, added to every shape's bottom margin.
    double noteHeight() const { return style_.textHeight() + Edge; }

    void draw(const QRectF& box, const SectionOutline& outline, const QTransform& place,
              DrawingScale scale, SectionDrawing& drawn);

private:
    // Across from the contour: a leader's run, its shelf and the value.
    double leaderRoom(double run, const QString& text) const {
        // E.g. a run of 5 mm and a value 6 mm wide take 5 + 6 mm plus two text gaps and Edge.
        return run + style_.textWidth(text) + 2 * DimensionStyle::TextGap + Edge;
    }
    void hatch(const QPainterPath& section);
    std::vector<QLineF> centreLines(const QRectF& bounds, const QRectF& box,
                                    const std::vector<QRectF>& labels);
    std::vector<QRectF> dimensions(const SectionOutline& outline, const QTransform& place);
    void areaNote(const QRectF& object);
    QRectF scaleNote(const QRectF& box, DrawingScale scale);

    QPainter& painter_;
    Paper paper_;
    calc::ShapeKind shape_;
    Labels labels_;
    DimensionStyle style_;
};

// Works out, per shape, the room in mm that the dimensions placed on each side need. DrawSection
// shrinks the box by these before choosing the scale, so values standing outside the contour still
// fit.
Margins Drawing::margins() const {
    Margins margins;
    // Room for a dimension line set off the contour: its offset, its overshoot and Edge.
    const double dimension = DimensionStyle::Offset + DimensionStyle::Overshoot + Edge;
    switch (shape_) {
    case calc::ShapeKind::Round:
        // The wall's value stands after the wall's right end, and the diameter's may spill past
        // the right end, so the right side takes the wider of the two.
        margins.right =
            std::max(style_.outsideTextRoom(labels_.wall), style_.outsideTextRoom(labels_.width)) +
            DimensionStyle::ExtensionGap + Edge;
        margins.bottom = dimension;
        break;
    case calc::ShapeKind::Square:
    case calc::ShapeKind::Rectangular: {
        // The outer radius's leader goes down to the left, under the wall's
        // value; the inner radius's up to the right.
        const double outerRun = DimensionStyle::LeaderLength * Diagonal;
        // The wall's value stands before the wall dimension's start at the left edge.
        margins.left = style_.outsideTextRoom(labels_.wall) + DimensionStyle::ExtensionGap + Edge;
        if (!labels_.outerRadius.isEmpty())
            margins.left = std::max(margins.left, leaderRoom(outerRun, labels_.outerRadius));
        // Above the outer contour the inner radius's leader rises InnerLeaderRise, then its value
        // stands a gap higher.
        margins.top = InnerLeaderRise + DimensionStyle::TextGap + style_.textHeight() + Edge;
        // On the right, the widest of: the height's dimension line, the inner radius's leader and
        // value, or the width's value where it spills past the end.
        margins.right = std::max({dimension, leaderRoom(InnerLeaderRise, labels_.innerRadius),
                                  style_.outsideTextRoom(labels_.width) + Edge});
        // Below, the width's dimension line, or the height's value where it is placed outside its
        // line.
        margins.bottom = std::max(dimension, style_.outsideTextRoom(labels_.height) + Edge);
        break;
    }
    case calc::ShapeKind::GivenArea:
        // The area and the note, centred under the profile.
        margins.bottom = 2 * (style_.textHeight() + DimensionStyle::TextGap) + Edge;
        break;
    }
    margins.bottom += noteHeight();
    return margins;
}

// The clip uses the wall path, so the cavity stays blank; save and restore drop the clip and the
// pen again.
void Drawing::hatch(const QPainterPath& section) {
    const QRectF bounds = section.boundingRect();
    painter_.save();
    painter_.setClipPath(section, Qt::IntersectClip);
    painter_.setPen(QPen(HatchColour, paper_.dots(HatchWidth)));
    // Lines at 45°, HatchSpacing apart across them.
    const double step = paper_.dots(HatchSpacing) * std::numbers::sqrt2;
    for (double x = bounds.left() - bounds.height(); x <= bounds.right(); x += step)
        painter_.drawLine(QPointF(x, bounds.bottom()), QPointF(x + bounds.height(), bounds.top()));
    painter_.restore();
}

// The pieces of an axis-parallel line left where it passes no label, the
// labels kept a gap wide.
std::vector<QLineF> AroundLabels(const QLineF& line, const std::vector<QRectF>& labels,
                                 double gap) {
    // Handles horizontal or vertical lines running towards larger coordinates. A horizontal line
    // is cut by the labels' x spans, a vertical one by their y spans.
    const bool across = line.y1() == line.y2();
    const double at = across ? line.y1() : line.x1();
    std::vector<std::pair<double, double>> cuts;
    for (const QRectF& label : labels) {
        const QRectF kept = label.adjusted(-gap, -gap, gap, gap);
        // With strict comparisons, a label whose kept rectangle only touches the line leaves it
        // whole.
        if (across ? (kept.top() < at && at < kept.bottom())
                   : (kept.left() < at && at < kept.right()))
            cuts.emplace_back(across ? kept.left() : kept.top(),
                              across ? kept.right() : kept.bottom());
    }
    // Sorting by start lets one sweep merge overlapping cuts. E.g. a line from 0 to 100 with cuts
    // 40–60 and 50–70 gives the pieces 0–40 and 70–100.
    std::sort(cuts.begin(), cuts.end());
    const auto point = [&](double along) {
        return across ? QPointF(along, at) : QPointF(at, along);
    };
    std::vector<QLineF> pieces;
    double from = across ? line.x1() : line.y1();
    const double to = across ? line.x2() : line.y2();
    for (const auto& [start, end] : cuts) {
        if (start > from)
            pieces.emplace_back(point(from), point(std::min(start, to)));
        from = std::max(from, end);
    }
    if (from < to)
        pieces.emplace_back(point(from), point(to));
    return pieces;
}

// They reach past the contour, never past the box: above it stand the
// drawing's captions, beside it the next drawing.
std::vector<QLineF> Drawing::centreLines(const QRectF& bounds, const QRectF& box,
                                         const std::vector<QRectF>& labels) {
    QPen pen(DimensionStyle::Colour, paper_.dots(DimensionStyle::LineWidth));
    // Dash, gap, dot, gap, in pen widths: a dash-dot line.
    pen.setDashPattern({30, 8, 3, 8});
    painter_.setPen(pen);
    const double overshoot = paper_.dots(CentreLineOvershoot);
    const QPointF centre = bounds.center();
    std::vector<QLineF> drawn;
    const QRectF reach = bounds.adjusted(-overshoot, -overshoot, overshoot, overshoot) & box;
    for (const QLineF& axis :
         {QLineF(QPointF(reach.left(), centre.y()), QPointF(reach.right(), centre.y())),
          QLineF(QPointF(centre.x(), reach.top()), QPointF(centre.x(), reach.bottom()))}) {
        for (const QLineF& piece :
             AroundLabels(axis, labels, paper_.dots(DimensionStyle::TextGap))) {
            painter_.drawLine(piece);
            drawn.push_back(piece);
        }
    }
    return drawn;
}

// Places the dimensions in dots from the transformed outline, with offsets and lengths in mm. The
// boxes its values took are returned so the centre lines can avoid them.
std::vector<QRectF> Drawing::dimensions(const SectionOutline& outline, const QTransform& place) {
    DimensionPainter dimensions(painter_, style_);
    const QRectF outer = place.mapRect(outline.outerBounds);
    const QPointF centre = outer.center();
    if (shape_ == calc::ShapeKind::Round) {
        const QPointF right(outer.right(), centre.y());
        // The diameter is measured along the centre line, so its offset adds half the circle's
        // height in mm to stand Offset clear of the contour.
        dimensions.linear(QPointF(outer.left(), centre.y()), right,
                          paper_.millimetres(outer.height() / 2) + DimensionStyle::Offset,
                          labels_.width, TextPlace::CentreOrAfterEnd);
        // The wall is measured inward from the diameter's right end, on the line itself with
        // offset 0, its value after the end where the right margin left room.
        dimensions.linear(right - QPointF(paper_.dots(outline.wall), 0), right, 0, labels_.wall,
                          TextPlace::AfterEnd);
        return dimensions.textBoxes();
    }

    dimensions.linear(outer.bottomLeft(), outer.bottomRight(), DimensionStyle::Offset,
                      labels_.width, TextPlace::CentreOrAfterEnd);
    dimensions.linear(outer.bottomRight(), outer.topRight(), DimensionStyle::Offset, labels_.height,
                      TextPlace::CentreOrBeforeStart);
    // The wall dimension runs inward from the left edge along the horizontal centre line.
    const QPointF wallStart(outer.left(), centre.y());
    dimensions.linear(wallStart, wallStart + QPointF(paper_.dots(outline.wall), 0), 0, labels_.wall,
                      TextPlace::BeforeStart);

    if (outline.outerRadius > 0 && !labels_.outerRadius.isEmpty()) {
        const double radius = paper_.dots(outline.outerRadius);
        // With y downwards, the corner arc's centre is one radius right of and above the
        // bottom-left corner. One radius further down-left from it lies the arc's midpoint, where
        // the leader starts.
        const QPointF corner = outer.bottomLeft() + QPointF(radius, -radius);
        const QPointF outward(-Diagonal, Diagonal);
        dimensions.leader(corner + outward * radius, outward, DimensionStyle::LeaderLength,
                          labels_.outerRadius);
    }
    if (!outline.innerBounds.isEmpty()) {
        const QRectF inner = place.mapRect(outline.innerBounds);
        const double radius = paper_.dots(outline.innerRadius);
        // The inner top-right arc's centre lies one radius left of and below the corner; its
        // leader starts on the arc and runs up to the right.
        const QPointF corner = inner.topRight() + QPointF(-radius, radius);
        const QPointF outward(Diagonal, -Diagonal);
        const QPointF arc = corner + outward * radius;
        // Out through the wall, past the outer contour's bounds.
        const double through = std::min(outer.right() - arc.x(), arc.y() - outer.top()) / Diagonal;
        // The crossing is measured in dots and converted to mm. Adding InnerLeaderRise / Diagonal
        // makes the leader end InnerLeaderRise past the nearer outer side, the room margins()
        // reserves. E.g. a nearer distance of 2 mm gives about 2.83 mm along the leader before the
        // rise.
        dimensions.leader(arc, outward, paper_.millimetres(through) + InnerLeaderRise / Diagonal,
                          labels_.innerRadius);
    }
    return dimensions.textBoxes();
}

// Writes the area and the generic-outline note under the profile, each in a 100 mm wide box
// centred on it and TextGap apart, as the bottom margin reserves.
void Drawing::areaNote(const QRectF& object) {
    painter_.setPen(DimensionStyle::Colour);
    painter_.setFont(style_.font);
    double top = object.bottom() + paper_.dots(DimensionStyle::TextGap);
    for (const QString& line : {labels_.area, GenericNote}) {
        const double height = paper_.dots(style_.textHeight());
        painter_.drawText(
            QRectF(object.center().x() - paper_.dots(50), top, paper_.dots(100), height),
            Qt::AlignHCenter | Qt::AlignTop, line);
        top += height + paper_.dots(DimensionStyle::TextGap);
    }
}

// Gives where the note stands.
QRectF Drawing::scaleNote(const QRectF& box, DrawingScale scale) {
    painter_.setPen(DimensionStyle::Colour);
    painter_.setFont(style_.font);
    QRectF bounds;
    // Drawn into the bottom-right corner of the whole box, inside the note height added to the
    // bottom margin. The rectangle the text took is returned so the centre lines stop short of it.
    painter_.drawText(box, Qt::AlignRight | Qt::AlignBottom, encoding::FromUtf8(ScaleNote(scale)),
                      &bounds);
    return bounds;
}

void Drawing::draw(const QRectF& box, const SectionOutline& outline, const QTransform& place,
                   DrawingScale scale, SectionDrawing& drawn) {
    const QPainterPath section = place.map(outline.section());
    const QRectF object = place.mapRect(outline.outerBounds);
    // Hatching goes first so the contours drawn at the end lie over its ends.
    hatch(section);
    const QRectF note = scaleNote(box, scale);
    if (shape_ == calc::ShapeKind::GivenArea) {
        areaNote(object);
    } else {
        // The scale note joins the values before the centre lines are drawn, so they break around
        // it too. A given-area profile gets neither dimensions nor centre lines.
        drawn.labels = dimensions(outline, place);
        drawn.labels.push_back(note);
        drawn.centreLines = centreLines(object, box, drawn.labels);
    }

    // With no brush the contours only outline and never cover the hatching.
    painter_.setPen(QPen(Qt::black, paper_.dots(ContourWidth)));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPath(place.map(outline.outer));
    // For a solid section or a given-area profile the inner path is empty and draws nothing.
    painter_.drawPath(place.map(outline.inner));
}

} // namespace

SectionDrawing DrawSection(QPainter& painter, const QRectF& box, const calc::PipeGeometry& geometry,
                           calc::ShapeKind shape, Paper paper) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    Drawing drawing(painter, paper, shape, LabelsOf(geometry, shape));

    // Margins are fixed before the scale; they depend only on the label texts, which come from the
    // unscaled geometry.
    const Margins margins = drawing.margins();
    const QRectF room = box.adjusted(paper.dots(margins.left), paper.dots(margins.top),
                                     -paper.dots(margins.right), -paper.dots(margins.bottom));
    // The scale is chosen from the object's real size in mm against the room in paper mm.
    const QSizeF extent = SectionExtent(geometry, shape);
    const DrawingScale scale =
        FittingScale(extent.width(), extent.height(), paper.millimetres(room.width()),
                     paper.millimetres(room.height()));
    const SectionOutline outline = OutlineOf(geometry, shape, scale.factor());

    // From the outline's mm on paper to dots, its bounds centred in the room.
    QTransform place;
    // Applied to a point last to first: move the outline's bounds centre to the origin, scale mm
    // to dots, then move to the room's centre.
    place.translate(room.center().x(), room.center().y());
    place.scale(paper.dotsPerMillimetre, paper.dotsPerMillimetre);
    place.translate(-outline.outerBounds.center().x(), -outline.outerBounds.center().y());

    SectionDrawing drawn{.scale = scale,
                         .object = place.mapRect(outline.outerBounds),
                         .labels = {},
                         .centreLines = {}};
    drawing.draw(box, outline, place, scale, drawn);
    // Gives back the painter's hints, pen, brush, font and clip as they were before the drawing.
    painter.restore();
    return drawn;
}

} // namespace ui::sheet
