// Pictures of the window in every shape, with the alloy list shown and
// hidden, written into the build folder for a person to compare with the
// layout. Run at 96 dpi and at a pixel ratio of 2, where the pictures must
// come out at twice as many device pixels.

#include "form_fixture.h"

#include <QDir>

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

    const QDir folder(SCREENSHOT_DIR);
    QVERIFY(folder.mkpath("."));
    const QString suffix = ratio == 1.0 ? QString() : QStringLiteral("@%1x").arg(ratio);
    const QString file =
        folder.filePath(QStringLiteral("form1_%1%2.png").arg(QTest::currentDataTag(), suffix));
    QVERIFY2(picture.save(file), qPrintable(file));
}

QTEST_MAIN(Screenshots)
#include "screenshots.moc"
