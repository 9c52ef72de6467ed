/*
 * Builds a cross-section's contours in millimetres times a factor, centred on the origin. Round
 * tubes get circles, square and rectangular ones rounded rectangles, and a given area a fixed wavy
 * polygon scaled to that area. SectionExtent gives the unscaled size used to choose a drawing
 * scale, and OutlineOf is then called with that scale's factor; both clamp bad sizes to zero
 * through one helper. section() joins the two contours with the odd-even rule so the cavity is
 * left out.
 */
#include "ui/sheet/section_outline.h"

#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui::sheet {
namespace {

double Size(double millimetres) {
    // Negative, zero, infinite or NaN sizes become 0, so a broken geometry yields empty shapes
    // rather than inverted ones.
    return std::isfinite(millimetres) && millimetres > 0 ? millimetres : 0.0;
}

// The generic profile: a closed wavy curve around the origin, so that nobody
// takes it for a real shape. Its size follows from the area it must have.
constexpr int GenericPoints = 96;

QPointF GenericPoint(int i) {
    const double angle = 2 * std::numbers::pi * i / GenericPoints;
    // The radius stays between 1 − 0.18 − 0.08 = 0.74 and 1.26, so the curve never reaches the
    // origin and never crosses itself.
    const double radius = 1.0 + 0.18 * std::sin(3 * angle) + 0.08 * std::cos(2 * angle + 0.5);
    return {radius * std::cos(angle), -radius * std::sin(angle)};
}

QPolygonF GenericProfile(double scale) {
    QPolygonF polygon;
    for (int i = 0; i < GenericPoints; ++i)
        polygon << GenericPoint(i) * scale;
    // Repeating the first point closes the polygon, which the shoelace sum needs for its last
    // edge.
    polygon << polygon.front();
    return polygon;
}

// The area of the generic profile at scale 1 (the shoelace formula).
double GenericArea() {
    // Computed once, since the profile at scale 1 never changes.
    static const double area = [] {
        const QPolygonF polygon = GenericProfile(1.0);
        double twice = 0.0;
        for (qsizetype i = 0; i + 1 < polygon.size(); ++i)
            twice += polygon[i].x() * polygon[i + 1].y() - polygon[i + 1].x() * polygon[i].y();
        return std::abs(twice) / 2;
    }();
    return area;
}

// The generic profile's scale for a profile of the given area.
double GenericScale(double area) {
    // The area grows with the square of the scale, so four times the area doubles the scale. A
    // zero or invalid area gives scale 0 and an empty profile.
    return std::sqrt(Size(area) / GenericArea());
}

QRectF Centred(double width, double height) {
    return {-width / 2, -height / 2, width, height};
}

QPainterPath RoundedRectangle(const QRectF& bounds, double radius) {
    QPainterPath path;
    path.addRoundedRect(bounds, radius, radius);
    return path;
}

QPainterPath Circle(double radius) {
    QPainterPath path;
    path.addEllipse(QPointF(), radius, radius);
    return path;
}

} // namespace

QPainterPath SectionOutline::section() const {
    QPainterPath wall = outer;
    wall.addPath(inner);
    wall.setFillRule(Qt::OddEvenFill);
    return wall;
}

QSizeF SectionExtent(const calc::PipeGeometry& geometry, calc::ShapeKind shape) {
    if (shape == calc::ShapeKind::GivenArea)
        return GenericProfile(GenericScale(geometry.sectionArea)).boundingRect().size();
    return {Size(geometry.width), Size(geometry.height)};
}

SectionOutline OutlineOf(const calc::PipeGeometry& geometry, calc::ShapeKind shape, double factor) {
    SectionOutline outline;
    const double wall = Size(geometry.wall) * factor;
    outline.wall = wall;
    switch (shape) {
    case calc::ShapeKind::Round: {
        const double radius = Size(geometry.width) * factor / 2;
        outline.outer = Circle(radius);
        outline.outerBounds = Centred(2 * radius, 2 * radius);
        outline.outerRadius = radius;
        // A wall of at least the radius leaves a solid disc: no inner contour, and section() fills
        // it whole.
        const double innerRadius = radius - wall;
        if (innerRadius > 0) {
            outline.inner = Circle(innerRadius);
            outline.innerBounds = Centred(2 * innerRadius, 2 * innerRadius);
            outline.innerRadius = innerRadius;
        }
        break;
    }
    case calc::ShapeKind::Square:
    case calc::ShapeKind::Rectangular: {
        const double width = Size(geometry.width) * factor;
        const double height = Size(geometry.height) * factor;
        outline.outerBounds = Centred(width, height);
        // Capped at half the shorter side, the most a rounded rectangle can take: a 20×10 outline
        // with R 8 is drawn with R 5.
        outline.outerRadius =
            std::min(Size(geometry.outerRadius) * factor, std::min(width, height) / 2);
        outline.outer = RoundedRectangle(outline.outerBounds, outline.outerRadius);
        const double innerWidth = width - 2 * wall;
        const double innerHeight = height - 2 * wall;
        // Walls that meet across either side leave no cavity, so innerBounds stays empty and no
        // inner-radius leader is drawn.
        if (innerWidth > 0 && innerHeight > 0) {
            outline.innerBounds = Centred(innerWidth, innerHeight);
            outline.innerRadius = std::min(Size(geometry.innerRadius) * factor,
                                           std::min(innerWidth, innerHeight) / 2);
            outline.inner = RoundedRectangle(outline.innerBounds, outline.innerRadius);
        }
        break;
    }
    case calc::ShapeKind::GivenArea: {
        // No inner contour and zero radii: the whole profile is the wall.
        const QPolygonF profile = GenericProfile(GenericScale(geometry.sectionArea) * factor);
        outline.outer.addPolygon(profile);
        outline.outer.closeSubpath();
        outline.outerBounds = profile.boundingRect();
        break;
    }
    }
    return outline;
}

} // namespace ui::sheet
