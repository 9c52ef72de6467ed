// The drawing of a cross-section: its scale, its contours against the
// calculation, and what it puts on paper, rendered into images at a known
// resolution (also written into the build folder to be looked at).

#include "calc/pipe_evaluation.h"
#include "ui/sheet/drawing_scale.h"
#include "ui/sheet/section_drawing.h"
#include "ui/sheet/section_outline.h"
#include "ui/sheet/section_preview.h"

#include <QDir>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QTest>
#include <cmath>
#include <string>

namespace {

// 20 dots per millimetre is 508 dpi; every paper length in these tests is in these dots.
constexpr double DotsPerMillimetre = 20.0;
const ui::sheet::Paper Paper{DotsPerMillimetre};
// HalfContour is 5 dots, the distance a stroke centred on the outline reaches past it on either
// side.
constexpr double HalfContour = 0.25 * DotsPerMillimetre; // the contour is 0.5 mm wide

// Dimensions are kept as the texts a user enters, with a decimal comma, because EvaluatePipe takes
// them as text.
struct Pipe {
    calc::ShapeKind shape;
    std::string size, height, wall, radius;
};

// Density, length and count are fixed. With a length of 1000 mm and one pipe, lateral area divided
// by 1000 is the perimeter in millimetres.
calc::PipeEvaluation Evaluate(const Pipe& pipe) {
    return calc::EvaluatePipe({.shape = pipe.shape,
                               .density = 2.7,
                               .mainDimension = pipe.size,
                               .height = pipe.height,
                               .wall = pipe.wall,
                               .cornerRadius = pipe.radius,
                               .length = "1000",
                               .count = "1",
                               .decimals = "2"});
}

// The image's resolution is set to 20000 dots per metre, matching DotsPerMillimetre, and the image
// starts filled with white.
QImage Blank(QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    image.setDotsPerMeterX(qRound(DotsPerMillimetre * 1000));
    image.setDotsPerMeterY(qRound(DotsPerMillimetre * 1000));
    image.fill(Qt::white);
    return image;
}

// Only the contours are drawn in black; hatching, dimensions and the notes
// are grey or blue.
bool Black(const QImage& image, int x, int y) {
    // A pixel counts as black only when all three channels are below 32, so anti-aliased grey at a
    // stroke's edge does not count.
    const QRgb pixel = image.pixel(x, y);
    return qRed(pixel) < 32 && qGreen(pixel) < 32 && qBlue(pixel) < 32;
}

// Unites one-pixel rects of every black pixel. With no black pixel the result stays an empty
// QRect, so isValid() is false.
QRect BlackBounds(const QImage& image) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (Black(image, x, y))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// The first black pixel from (x, y) to the left, or -1.
int BlackToTheLeft(const QImage& image, int x, int y) {
    // The scan includes the start column and stops at column 0.
    for (; x >= 0; --x) {
        if (Black(image, x, y))
            return x;
    }
    return -1;
}

// Shoelace formula: the modulo closes the polygon from its last point back to its first, and the
// absolute value makes the direction of travel irrelevant.
double PolygonArea(const QPolygonF& polygon) {
    double twice = 0.0;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF& a = polygon[i];
        const QPointF& b = polygon[(i + 1) % polygon.size()];
        twice += a.x() * b.y() - b.x() * a.y();
    }
    return std::abs(twice) / 2;
}

// Curves flattened finely: the path is magnified before, and the results
// shrunk back after.
constexpr double Magnified = 1000.0;

QList<QPolygonF> Flattened(const QPainterPath& path) {
    // Curve flattening is fine-grained in the transformed units, so scaling by 1000 first gives
    // many more segments per arc. The callers divide by 1000 for lengths and by 1000² for areas.
    return path.toSubpathPolygons(QTransform::fromScale(Magnified, Magnified));
}

// Sums the areas of all subpaths, so a path of several separate shapes gives their total area.
double PathArea(const QPainterPath& path) {
    double area = 0.0;
    for (const QPolygonF& polygon : Flattened(path))
        area += PolygonArea(polygon);
    return area / (Magnified * Magnified);
}

double PathLength(const QPainterPath& path) {
    double length = 0.0;
    for (const QPolygonF& polygon : Flattened(path)) {
        for (qsizetype i = 0; i + 1 < polygon.size(); ++i)
            length += QLineF(polygon[i], polygon[i + 1]).length();
    }
    return length / Magnified;
}

} // namespace

// Needed so that Pipe can be the type of a QTest data column.
Q_DECLARE_METATYPE(Pipe)

class SectionDrawingTest : public QObject {
    Q_OBJECT

private slots:
    void scale_data();
    void scale();
    void outlineMatchesCalculation_data();
    void outlineMatchesCalculation();
    void drawnToScale_data();
    void drawnToScale();
    void centreLinesCrossNoValue_data();
    void centreLinesCrossNoValue();
    void givenAreaIsAProfileOfThatArea();
    void previewDrawsTheSamePicture();
};

// The room is 50×40 mm, and the scale chosen is the largest step that fits both sides. 20×90 needs
// 90/40=2.25, so the next step is 1:2,5. 60×10 needs 60/50=1.2, so 1:2. 9×7 allows 50/9≈5.6 and
// 40/7≈5.7, so 5:1. A size of 0 gives 1:1, and 1e300/50=2e298 rounds up to 1:2,5E+298.
void SectionDrawingTest::scale_data() {
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<QString>("note");
    // Into room of 50 × 40 mm.
    QTest::newRow("fits_at_full_size") << 40.0 << 30.0 << "М 1:1";
    QTest::newRow("height_decides") << 20.0 << 90.0 << "М 1:2,5";
    QTest::newRow("reduced_to_the_next_step") << 60.0 << 10.0 << "М 1:2";
    QTest::newRow("large_profile") << 6000.0 << 100.0 << "М 1:200";
    QTest::newRow("enlarged") << 9.0 << 7.0 << "М 5:1";
    QTest::newRow("tiny") << 0.02 << 0.01 << "М 2500:1";
    QTest::newRow("no_size") << 0.0 << 0.0 << "М 1:1";
    QTest::newRow("beyond_any_paper") << 1e300 << 1.0 << "М 1:2,5E+298";
}

void SectionDrawingTest::scale() {
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(QString, note);
    const ui::sheet::DrawingScale scale = ui::sheet::FittingScale(width, height, 50, 40);
    QCOMPARE(QString::fromStdString(ui::sheet::ScaleNote(scale)), note);
    // The relative allowance of 1e-12 absorbs floating-point rounding in the product.
    QVERIFY(width * scale.factor() <= 50 * (1 + 1e-12));
    QVERIFY(height * scale.factor() <= 40 * (1 + 1e-12));
}

namespace {

// Shared by three tables. Rows give shape, size, height, wall and radius in that order. The "solid
// rod" and "wall half the height" rows have a wall of exactly half the size, and the "at its
// largest" rows have a radius of half the smaller side.
void AddPipeRows() {
    using calc::ShapeKind;
    QTest::addColumn<Pipe>("pipe");
    QTest::newRow("round") << Pipe{ShapeKind::Round, "20", "", "2", ""};
    QTest::newRow("round_solid_rod") << Pipe{ShapeKind::Round, "20", "", "10", ""};
    QTest::newRow("square") << Pipe{ShapeKind::Square, "40", "", "2", "3"};
    QTest::newRow("square_radius_at_its_largest") << Pipe{ShapeKind::Square, "40", "", "2", "20"};
    QTest::newRow("square_radius_0") << Pipe{ShapeKind::Square, "40", "", "2", "0"};
    QTest::newRow("rectangular_inner_radius_at_least_0,3")
        << Pipe{ShapeKind::Rectangular, "60", "40", "3", "1"};
    QTest::newRow("rectangular") << Pipe{ShapeKind::Rectangular, "60", "40", "3", "4"};
    QTest::newRow("rectangular_radius_at_its_largest")
        << Pipe{ShapeKind::Rectangular, "60", "40", "3", "20"};
    QTest::newRow("rectangular_wall_half_the_height")
        << Pipe{ShapeKind::Rectangular, "60", "40", "20", "3"};
    QTest::newRow("flat_rectangular") << Pipe{ShapeKind::Rectangular, "120", "12", "1", "1,5"};
}

} // namespace

void SectionDrawingTest::outlineMatchesCalculation_data() {
    AddPipeRows();
}

// The outer contour is the perimeter that the lateral area is computed from,
// and the wall between the contours is the section that the mass is. Arcs
// are cubic curves, on paper as in PDF, which run 0,013 % long on a circle.
void SectionDrawingTest::outlineMatchesCalculation() {
    QFETCH(Pipe, pipe);
    const calc::PipeEvaluation evaluation = Evaluate(pipe);
    QVERIFY(evaluation.valid());
    // A scale of 1.0 keeps the outline in millimetres, the units of the calculation.
    const ui::sheet::SectionOutline outline =
        ui::sheet::OutlineOf(evaluation.geometry, pipe.shape, 1.0);

    const double perimeter = evaluation.lateralArea / 1000; // one pipe, 1000 mm
    const double drawn = PathLength(outline.outer);
    // The allowance of 2e-4 of the perimeter covers the 0,013 % that cubic arcs run long.
    QVERIFY2(std::abs(drawn - perimeter) < 2e-4 * perimeter,
             qPrintable(QString("drawn %1, computed %2").arg(drawn).arg(perimeter)));

    // PathArea of the outer contour less that of the inner one is the area of the wall.
    const double section = PathArea(outline.outer) - PathArea(outline.inner);
    const double computed = evaluation.geometry.sectionArea;
    QVERIFY2(std::abs(section - computed) < 1e-3 * computed,
             qPrintable(QString("drawn %1, computed %2").arg(section).arg(computed)));
}

void SectionDrawingTest::drawnToScale_data() {
    AddPipeRows();
}

void SectionDrawingTest::drawnToScale() {
    QFETCH(Pipe, pipe);
    const calc::PipeEvaluation evaluation = Evaluate(pipe);
    // 60×55 mm at 20 dots per millimetre is 1200×1100 pixels.
    QImage image = Blank(QSize(60 * DotsPerMillimetre, 55 * DotsPerMillimetre));
    ui::sheet::SectionDrawing drawing;
    {
        // The painter lives in its own scope, so painting is finished before the image is saved
        // and examined.
        QPainter painter(&image);
        drawing =
            ui::sheet::DrawSection(painter, image.rect(), evaluation.geometry, pipe.shape, Paper);
    }
    const QDir folder(SCREENSHOT_DIR);
    QVERIFY(folder.mkpath("."));
    image.save(folder.filePath(QStringLiteral("section_%1.png").arg(QTest::currentDataTag())));

    // The object's size on paper is its size at the scale.
    const double factor = drawing.scale.factor() * DotsPerMillimetre;
    // The drawn object's width and height must equal the geometry's times the scale factor times
    // 20 dots.
    QCOMPARE(drawing.object.width(), evaluation.geometry.width * factor);
    QCOMPARE(drawing.object.height(), evaluation.geometry.height * factor);

    // The black contour stands there, nothing of it cut off by the image.
    const QRect black = BlackBounds(image);
    // The stroke is centred on the outline, so the black reaches 5 dots beyond the object on every
    // side. right() and bottom() of a QRect are inclusive, hence the +1, and 2 pixels of tolerance
    // are allowed.
    const QRectF expected =
        drawing.object.adjusted(-HalfContour, -HalfContour, HalfContour, HalfContour);
    QVERIFY2(std::abs(black.left() - expected.left()) <= 2 &&
                 std::abs(black.right() + 1 - expected.right()) <= 2 &&
                 std::abs(black.top() - expected.top()) <= 2 &&
                 std::abs(black.bottom() + 1 - expected.bottom()) <= 2,
             qPrintable(QString("contour in %1,%2 to %3,%4; object %5,%6 to %7,%8")
                            .arg(black.left())
                            .arg(black.top())
                            .arg(black.right())
                            .arg(black.bottom())
                            .arg(expected.left())
                            .arg(expected.top())
                            .arg(expected.right())
                            .arg(expected.bottom())));

    // Across the wall at the middle height: from the centre to the left, the
    // inner contour then the outer one, the wall's thickness apart; a wall of
    // half the height leaves no cavity.
    const QPoint centre = drawing.object.center().toPoint();
    const double wall = evaluation.geometry.wall * factor;
    // From the centre leftwards, the first black pixel is the inside edge of a stroke. With a
    // cavity it belongs to the inner contour at left + wall + 5 dots. Without one, it belongs to
    // the outer contour at left + 5 dots. A cavity exists only when twice the wall is less than
    // the height.
    const int inner = BlackToTheLeft(image, centre.x(), centre.y());
    const bool cavity = 2 * evaluation.geometry.wall < evaluation.geometry.height;
    const double innerEdge = drawing.object.left() + (cavity ? wall : 0) + HalfContour;
    QVERIFY2(std::abs(inner - innerEdge) <= 2,
             qPrintable(QString("black at %1, expected %2").arg(inner).arg(innerEdge)));

    // A sharp outer corner is black at the corner itself; one rounded more
    // than the contour is wide is not.
    const QPoint corner = drawing.object.topLeft().toPoint() + QPoint(2, 2);
    const double radius = pipe.shape == calc::ShapeKind::Round ? evaluation.geometry.width / 2
                                                               : evaluation.geometry.outerRadius;
    // A radius of 0 must leave the corner black. A radius over 20 dots on paper, twice the
    // contour's width, must leave it white. Radii between the two are not checked.
    if (radius == 0)
        QVERIFY(Black(image, corner.x(), corner.y()));
    else if (radius * factor > 4 * HalfContour)
        QVERIFY(!Black(image, corner.x(), corner.y()));
}

// Adds to the shared rows three pipes whose values stand close to the centre lines.
void SectionDrawingTest::centreLinesCrossNoValue_data() {
    AddPipeRows();
    using calc::ShapeKind;
    QTest::newRow("small_square") << Pipe{ShapeKind::Square, "25", "", "1,5", "2"};
    QTest::newRow("thick_round") << Pipe{ShapeKind::Round, "50", "", "3", ""};
    QTest::newRow("tall_rectangular") << Pipe{ShapeKind::Rectangular, "20", "80", "2", "2"};
}

// In the boxes of the sheet's cells and smaller ones, where the values come
// close to the centre: no piece of a centre line passes through a value, nor
// out of the box into the captions that stand above it.
void SectionDrawingTest::centreLinesCrossNoValue() {
    QFETCH(Pipe, pipe);
    const calc::PipeEvaluation evaluation = Evaluate(pipe);
    // Box sizes are in millimetres and are scaled by 20 into pixels.
    for (const QSizeF box :
         {QSizeF(60, 55), QSizeF(52, 40), QSizeF(35, 30), QSizeF(25, 60), QSizeF(90, 30)}) {
        QImage image = Blank((box * DotsPerMillimetre).toSize());
        QPainter painter(&image);
        const ui::sheet::SectionDrawing drawing =
            ui::sheet::DrawSection(painter, image.rect(), evaluation.geometry, pipe.shape, Paper);
        QVERIFY(!drawing.labels.empty());
        QVERIFY(drawing.centreLines.size() >= 2);
        for (const QLineF& line : drawing.centreLines) {
            // Each centre line must be exactly horizontal or exactly vertical.
            QVERIFY(line.x1() == line.x2() || line.y1() == line.y2());
            // Within the box: clear of the captions above it on the sheet.
            QVERIFY2(QRectF(image.rect()).contains(line.p1()) &&
                         QRectF(image.rect()).contains(line.p2()),
                     qPrintable(QString("%1×%2 mm: line %3,%4–%5,%6")
                                    .arg(box.width())
                                    .arg(box.height())
                                    .arg(line.x1())
                                    .arg(line.y1())
                                    .arg(line.x2())
                                    .arg(line.y2())));
            const QRectF span = QRectF(line.p1(), line.p2()).normalized();
            for (const QRectF& label : drawing.labels) {
                // A horizontal line crosses a value box when its y lies strictly inside the box's
                // height and its x span overlaps the box's width; a vertical line is checked the
                // same way with x and y swapped. Strict comparisons let a line touch an edge
                // without counting as a crossing.
                const bool crosses =
                    line.y1() == line.y2()
                        ? label.top() < span.top() && span.top() < label.bottom() &&
                              span.left() < label.right() && label.left() < span.right()
                        : label.left() < span.left() && span.left() < label.right() &&
                              span.top() < label.bottom() && label.top() < span.bottom();
                QVERIFY2(!crosses, qPrintable(QString("%1×%2 mm: line %3,%4–%5,%6, value at "
                                                      "%7,%8 %9×%10")
                                                  .arg(box.width())
                                                  .arg(box.height())
                                                  .arg(line.x1())
                                                  .arg(line.y1())
                                                  .arg(line.x2())
                                                  .arg(line.y2())
                                                  .arg(label.x())
                                                  .arg(label.y())
                                                  .arg(label.width())
                                                  .arg(label.height())));
            }
        }
    }
}

void SectionDrawingTest::givenAreaIsAProfileOfThatArea() {
    // A given area has no real shape, so only a width and the section area are set; both are 150.5
    // here.
    calc::PipeGeometry geometry{.width = 150.5, .sectionArea = 150.5};
    const ui::sheet::SectionOutline outline =
        ui::sheet::OutlineOf(geometry, calc::ShapeKind::GivenArea, 1.0);
    // The outer profile alone must enclose the given area to within 1e-9 of it, with no inner
    // contour.
    QVERIFY(std::abs(PathArea(outline.outer) - 150.5) < 1e-9 * 150.5);
    QVERIFY(outline.inner.isEmpty());

    QImage image = Blank(QSize(60 * DotsPerMillimetre, 55 * DotsPerMillimetre));
    ui::sheet::SectionDrawing drawing;
    {
        QPainter painter(&image);
        drawing = ui::sheet::DrawSection(painter, image.rect(), geometry,
                                         calc::ShapeKind::GivenArea, Paper);
    }
    image.save(QDir(SCREENSHOT_DIR).filePath(QStringLiteral("section_given_area.png")));
    // The object is drawn at the extent returned for this geometry, scaled like any other section.
    const QSizeF extent = ui::sheet::SectionExtent(geometry, calc::ShapeKind::GivenArea);
    QCOMPARE(drawing.object.width(), extent.width() * drawing.scale.factor() * DotsPerMillimetre);

    // Hatched inside: grey lines between the contours.
    int hatch = 0;
    // Along the middle row of the object, pixels with equal red and green and a level between 40
    // and 200 count as hatching grey. More than 10 of them must be found.
    for (int x = qRound(drawing.object.left()); x < drawing.object.right(); ++x) {
        const QRgb pixel = image.pixel(x, qRound(drawing.object.center().y()));
        hatch += qRed(pixel) == qGreen(pixel) && qRed(pixel) > 40 && qRed(pixel) < 200 ? 1 : 0;
    }
    QVERIFY2(hatch > 10, qPrintable(QString::number(hatch)));
}

// The preview is the sheet's drawing: the same function on the same paper.
void SectionDrawingTest::previewDrawsTheSamePicture() {
    estimate::Position position;
    position.shape = calc::ShapeKind::Square;
    position.inputs = {"40", "", "2", "3", "6000", "10"};
    position.alloy = 0;
    position.decimals = "3";
    ui::sheet::SectionPreview preview;
    // The preview needs a size before it is grabbed; its size hint is used.
    preview.resize(preview.sizeHint());
    preview.showPosition(position);
    // The grab is converted to ARGB32 so that it can be compared pixel by pixel with the image
    // drawn directly.
    const QImage shown = preview.grab().toImage().convertToFormat(QImage::Format_ARGB32);

    // The image drawn directly gets the grab's size and resolution and uses Paper::Of(preview).
    // Equality then shows that the preview paints exactly what DrawSection paints on that paper.
    QImage drawn(shown.size(), QImage::Format_ARGB32);
    drawn.setDotsPerMeterX(shown.dotsPerMeterX());
    drawn.setDotsPerMeterY(shown.dotsPerMeterY());
    drawn.fill(Qt::white);
    {
        QPainter painter(&drawn);
        ui::sheet::DrawSection(painter, drawn.rect(),
                               Evaluate({calc::ShapeKind::Square, "40", "", "2", "3"}).geometry,
                               calc::ShapeKind::Square, ui::sheet::Paper::Of(preview));
    }
    QCOMPARE(shown, drawn);

    // A wall of 21 on a 40 side is more than half of it. The preview must still paint black
    // pixels, so BlackBounds is valid.
    position.inputs[2] = "21";
    preview.showPosition(position);
    QVERIFY(BlackBounds(preview.grab().toImage()).isValid()); // the reason, in black
}

QTEST_MAIN(SectionDrawingTest)
#include "section_drawing_test.moc"
