// The windows show each picture at its own size in pixels, and the controls
// around it are placed for that size: a picture that is missing, does not parse
// or has another size moves or hides part of a window.

#include <QRectF>
#include <QSize>
#include <QString>
#include <QSvgRenderer>
#include <QTest>

class ResourcesTest : public QObject {
    Q_OBJECT

private slots:
    void pictureLoadsAtItsLayoutSize_data();
    void pictureLoadsAtItsLayoutSize();
};

void ResourcesTest::pictureLoadsAtItsLayoutSize_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");

    struct Row {
        const char* name;
        const char* path;
        QSize size;
    };
    static const Row rows[] = {
        {"icon is square", ":/icon.svg", {48, 48}},
        {"round shape, normal", ":/shapes/round_normal.svg", {48, 44}},
        {"round shape, selected", ":/shapes/round_selected.svg", {48, 44}},
        {"square shape, normal", ":/shapes/square_normal.svg", {48, 44}},
        {"square shape, selected", ":/shapes/square_selected.svg", {48, 44}},
        {"rectangular shape, normal", ":/shapes/rectangular_normal.svg", {48, 44}},
        {"rectangular shape, selected", ":/shapes/rectangular_selected.svg", {48, 44}},
        {"given area, normal, is taller than the sections", ":/shapes/area_normal.svg", {44, 45}},
        {"given area, selected, is taller than the sections",
         ":/shapes/area_selected.svg",
         {44, 45}},
        {"about button face", ":/buttons/about.svg", {36, 24}},
        {"clear button face", ":/buttons/clear.svg", {36, 25}},
        {"list toggle, arrow to the right", ":/buttons/arrow_right.svg", {31, 26}},
        {"list toggle, arrow to the left", ":/buttons/arrow_left.svg", {31, 26}},
        {"about background overhangs the window", ":/about_background.svg", {502, 240}},
    };
    for (const Row& row : rows)
        QTest::newRow(row.name) << QString::fromLatin1(row.path) << row.size;
}

void ResourcesTest::pictureLoadsAtItsLayoutSize() {
    QFETCH(QString, path);
    QFETCH(QSize, size);

    const QSvgRenderer renderer(path);
    QVERIFY2(renderer.isValid(), qPrintable(path + " is missing or not a valid SVG"));
    QCOMPARE(renderer.defaultSize(), size);
    // A view box of another size would draw the picture scaled into its box.
    QCOMPARE(renderer.viewBoxF(), QRectF(QPointF(0, 0), QSizeF(size)));
}

QTEST_MAIN(ResourcesTest)
#include "resources_test.moc"
