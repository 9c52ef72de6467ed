// Pictures at the device pixel ratio, image control arrays and picture
// buttons.

#include "ui/toolkit/image_control.h"
#include "ui/toolkit/picture.h"
#include "ui/toolkit/picture_button.h"

#include <QFile>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using ui::toolkit::ImageControl;
using ui::toolkit::PictureButton;

namespace {

// The SVG fill is #ff0000, so rendered pixels must match this colour exactly.
const QColor Red(255, 0, 0);

// A solid red picture of the given natural size.
QString WriteRedPicture(const QTemporaryDir& dir, int width, int height) {
    // The size is part of the file name so the two pictures land in different files; on a failed
    // open the empty path is returned, which initTestCase rejects.
    const QString path = dir.filePath(QStringLiteral("red_%1x%2.svg").arg(width).arg(height));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    // The width and height attributes set the picture's natural size, and the rectangle fills it
    // completely.
    file.write(QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='%1' height='%2'>"
                              "<rect width='%1' height='%2' fill='#ff0000'/></svg>")
                   .arg(width)
                   .arg(height)
                   .toUtf8());
    return path;
}

} // namespace

class PictureTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void pictureIsRenderedForTheDevicePixelRatio_data();
    void pictureIsRenderedForTheDevicePixelRatio();
    void iconIsRenderedAtTheAskedSize();

    void imageReportsItsElementNumber();
    void releaseOutsideTheImageIsNoClick();
    void borderLiesOverThePictureAndMovesNothing();

    void buttonPictureIsCentredAndCutAtTheFace();
    void buttonToolTipIsItsAccessibleName();

private:
    // Lives as long as the test object, so both files stay on disk through every test.
    QTemporaryDir dir_;
    QString wide_;  // 36 × 24, wider than the buttons below
    QString small_; // 10 × 6
};

void PictureTest::initTestCase() {
    QVERIFY(dir_.isValid());
    wide_ = WriteRedPicture(dir_, 36, 24);
    small_ = WriteRedPicture(dir_, 10, 6);
    QVERIFY(!wide_.isEmpty() && !small_.isEmpty());
}

void PictureTest::pictureIsRenderedForTheDevicePixelRatio_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("pixels");
    // The expected pixels are the natural size times the ratio: 36 × 1.5 = 54 and 24 × 1.5 = 36.
    QTest::newRow("96 dpi") << 1.0 << QSize(36, 24);
    QTest::newRow("150 %") << 1.5 << QSize(54, 36);
    QTest::newRow("200 %") << 2.0 << QSize(72, 48);
}

void PictureTest::pictureIsRenderedForTheDevicePixelRatio() {
    QFETCH(qreal, ratio);
    QFETCH(QSize, pixels);
    const QPixmap pixmap = ui::toolkit::RenderPicture(wide_, ratio);
    QCOMPARE(pixmap.size(), pixels);
    // Pixels divided by the ratio, so at every ratio this comes back to the natural 36 × 24.
    QCOMPARE(pixmap.deviceIndependentSize(), QSizeF(36, 24));
    QCOMPARE(ui::toolkit::PictureSize(wide_), QSize(36, 24));
    // Filled to the last device pixel: the drawing was not scaled up afterwards.
    const QImage image = pixmap.toImage();
    // At 150 % this is pixel (53, 35).
    QCOMPARE(image.pixelColor(pixels.width() - 1, pixels.height() - 1), Red);
}

void PictureTest::iconIsRenderedAtTheAskedSize() {
    const QIcon icon = ui::toolkit::PictureIcon(small_);
    // The picture is 10 × 6, yet each pixmap must be exactly the square size asked for, with red
    // at its centre.
    for (const int side : {16, 24, 32, 48}) {
        const QPixmap pixmap = icon.pixmap(QSize(side, side));
        QCOMPARE(pixmap.size(), QSize(side, side));
        QCOMPARE(pixmap.toImage().pixelColor(side / 2, side / 2), Red);
    }
}

void PictureTest::imageReportsItsElementNumber() {
    QWidget panel;
    std::vector<ImageControl*> images;
    QList<int> clicked;
    for (int i = 0; i < 3; ++i) {
        // The first argument is the element number that clicked later reports; the images are
        // placed 20 pixels apart so none overlaps another.
        auto* image = new ImageControl(i, &panel);
        image->setPicture(small_);
        image->setGeometry(20 * i, 0, 10, 6);
        connect(image, &ImageControl::clicked, &panel, [&](int index) { clicked << index; });
        images.push_back(image);
    }
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QTest::mouseClick(images[2], Qt::LeftButton);
    QTest::mouseClick(images[0], Qt::LeftButton);
    // A right click is not a click, so only 2 and then 0 are recorded.
    QTest::mouseClick(images[0], Qt::RightButton);
    QCOMPARE(clicked, (QList<int>{2, 0}));
}

void PictureTest::releaseOutsideTheImageIsNoClick() {
    ImageControl image(0, nullptr);
    image.resize(10, 6);
    image.show();
    QVERIFY(QTest::qWaitForWindowExposed(&image));
    QSignalSpy clicks(&image, &ImageControl::clicked);
    QTest::mousePress(&image, Qt::LeftButton, {}, QPoint(5, 3));
    // The press is inside the 10 × 6 image but the release at x = 40 is outside it, so no click is
    // raised.
    QTest::mouseRelease(&image, Qt::LeftButton, {}, QPoint(40, 3));
    QCOMPARE(clicks.size(), 0);
}

void PictureTest::borderLiesOverThePictureAndMovesNothing() {
    ImageControl image(0, nullptr);
    image.setPicture(small_);
    image.setGeometry(0, 0, 10, 6);
    image.setBorder(true);
    // Turning the border on must leave the geometry unchanged.
    QCOMPARE(image.geometry(), QRect(0, 0, 10, 6));
    QImage shown = image.grab().toImage();
    const QColor line = image.palette().color(QPalette::WindowText);
    // The corners (0, 0) and (9, 5) take the line colour while the centre stays red: the border is
    // drawn over the edge of the picture, not around it.
    QCOMPARE(shown.pixelColor(0, 0), line);
    QCOMPARE(shown.pixelColor(9, 5), line);
    QCOMPARE(shown.pixelColor(5, 3), Red);

    image.setBorder(false);
    shown = image.grab().toImage();
    // With the border off, the corner shows the picture again.
    QCOMPARE(shown.pixelColor(0, 0), Red);
}

void PictureTest::buttonPictureIsCentredAndCutAtTheFace() {
    PictureButton button;
    button.setFaceColour(QColor(192, 255, 192));
    button.setPicture(wide_);
    // The 36 × 24 picture is wider than the 33-pixel button and shorter than its 27 rows, so it is
    // cut horizontally and has spare rows vertically.
    button.resize(33, 27);
    const QImage shown = button.grab().toImage();

    // 24 rows of picture in 27: the middle rows are red, the outer rows face or edge.
    QCOMPARE(shown.pixelColor(16, 2), Red);
    QCOMPARE(shown.pixelColor(16, 25), Red);
    QVERIFY(shown.pixelColor(16, 1) != Red);
    QVERIFY(shown.pixelColor(16, 26) != Red);
    // 36 columns in 33: cut at the face, inside the one-pixel edge on both sides.
    QCOMPARE(shown.pixelColor(1, 13), Red);
    QCOMPARE(shown.pixelColor(31, 13), Red);
    QVERIFY(shown.pixelColor(0, 13) != Red);
    QVERIFY(shown.pixelColor(32, 13) != Red);
}

void PictureTest::buttonToolTipIsItsAccessibleName() {
    PictureButton button;
    // With no tool tip the accessible name is empty, and each new tool tip replaces it.
    QCOMPARE(button.accessibleName(), QString());
    button.setToolTip("Показать список сплавов");
    QCOMPARE(button.accessibleName(), QString("Показать список сплавов"));
    button.setToolTip("Скрыть список сплавов");
    QCOMPARE(button.accessibleName(), QString("Скрыть список сплавов"));
}

QTEST_MAIN(PictureTest)
#include "picture_test.moc"
