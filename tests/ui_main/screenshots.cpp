// Pictures of the window in every shape, with the alloy list shown and
// hidden, written into the build folder for a person to compare with the
// layout. Run at 96 dpi and at scale factors of 1.25, 1.5 and 2, where the
// pictures must come out at as many more device pixels, and the selected
// picture's border must stay whole although the picture starts between two
// device pixels.

#include "form_fixture.h"
#include "ui/toolkit/image_control.h"

#include <QDir>
#include <cmath>

namespace {

// Whether one of the device pixel rows (or columns) from first to last holds
// the colour over the whole length of the given span.
bool SolidLine(const QImage& image, bool row, int first, int last, int from, int to,
               const QColor& colour) {
    for (int line = first; line <= last; ++line) {
        bool solid = true;
        for (int along = from; along <= to && solid; ++along)
            solid = image.pixelColor(row ? QPoint(along, line) : QPoint(line, along)).rgb() ==
                    colour.rgb();
        if (solid)
            return true;
    }
    return false;
}

} // namespace

class Screenshots : public QObject {
    Q_OBJECT

private slots:
    void window_data();
    void window();
};

void Screenshots::window_data() {
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("hidden");
    const char* const shapes[] = {"round", "square", "rectangular", "area"};
    for (int shape = 0; shape < 4; ++shape) {
        QTest::addRow("%s_list_shown", shapes[shape]) << shape << 0;
        QTest::addRow("%s_list_hidden", shapes[shape]) << shape << 1;
    }
}

void Screenshots::window() {
    QFETCH(int, shape);
    QFETCH(int, hidden);
    settings::SettingsValues values;
    values.alloyPosition = 32;
    values.shapeKind = static_cast<std::uint8_t>(shape);
    values.inputTexts = {"60", "40", "3", "4", "6000", "5"};
    values.decimals = 2.0;
    values.alloyListHidden = static_cast<std::int16_t>(hidden);
    ShownForm shown(values);
    QVERIFY(shown.active);

    const QPixmap picture = shown.form.grab();
    const qreal ratio = shown.form.devicePixelRatioF();
    QCOMPARE(picture.size(), shown.form.size() * ratio);

    // The selected picture's border: a line along each of its four edges,
    // within a device pixel of where the edge falls.
    const auto* selected =
        shown.find<ui::toolkit::ImageControl>(qPrintable(QStringLiteral("Рисунок(%1)").arg(shape)));
    const QRectF edges(QPointF(selected->mapTo(&shown.form, QPoint(0, 0))) * ratio,
                       QSizeF(selected->size()) * ratio);
    const int left = static_cast<int>(std::floor(edges.left()));
    const int top = static_cast<int>(std::floor(edges.top()));
    const int right = static_cast<int>(std::ceil(edges.right())) - 1;
    const int bottom = static_cast<int>(std::ceil(edges.bottom())) - 1;
    const QImage image = picture.toImage();
    const QColor line = selected->palette().color(QPalette::WindowText);
    QVERIFY2(SolidLine(image, true, top, top + 1, left + 2, right - 2, line), "top edge");
    QVERIFY2(SolidLine(image, true, bottom - 1, bottom, left + 2, right - 2, line), "bottom edge");
    QVERIFY2(SolidLine(image, false, left, left + 1, top + 2, bottom - 2, line), "left edge");
    QVERIFY2(SolidLine(image, false, right - 1, right, top + 2, bottom - 2, line), "right edge");

    const QDir folder(SCREENSHOT_DIR);
    QVERIFY(folder.mkpath("."));
    const QString suffix = ratio == 1.0 ? QString() : QStringLiteral("@%1x").arg(ratio);
    const QString file =
        folder.filePath(QStringLiteral("form1_%1%2.png").arg(QTest::currentDataTag(), suffix));
    QVERIFY2(picture.save(file), qPrintable(file));
}

QTEST_MAIN(Screenshots)
#include "screenshots.moc"
