// The window without a mouse: the shape panel's keys, the pictures' press
// action for screen readers, and the keys of the three buttons from every
// kind of control that can hold the focus.

#include "form_fixture.h"
#include "ui/toolkit/image_control.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace {

QString TextOf(const ShownForm& shown, const char* box) {
    return shown.find<QLineEdit>(box)->text();
}

const ui::toolkit::ImageControl* Picture(const ShownForm& shown, int shape) {
    return shown.find<ui::toolkit::ImageControl>(
        qPrintable(QStringLiteral("Рисунок(%1)").arg(shape)));
}

// What selecting the shape shows: its caption, its border and picture alone,
// and the results of the round pipe's inputs read as that shape.
void VerifySelected(const ShownForm& shown, int shape) {
    const char* const captions[] = {"Диаметр, мм", "Сторона, мм", "Ширина, мм",
                                    "Площадь сеч., мм.кв."};
    const char* const masses[] = {"0,31", "", "", "0,05"}; // square and rectangle lack inputs
    QCOMPARE(shown.form.ShapeKind, shape);
    QCOMPARE(shown.find<QLabel>("Метка2")->text(), QString(captions[shape]));
    for (int k = 0; k < 4; ++k) {
        QCOMPARE(Picture(shown, k)->hasBorder(), k == shape);
        QCOMPARE(Picture(shown, k)->picture().endsWith("_selected.svg"), k == shape);
    }
    QCOMPARE(TextOf(shown, "Текст8"), QString(masses[shape]));
}

int OpenAboutWindows() {
    int count = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        count += dynamic_cast<ui::about::Форма2*>(window) != nullptr && window->isVisible();
    return count;
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void shapePanelKeys_data();
    void shapePanelKeys();
    void picturesArePressedAsClicked();
    void buttonKeysWhereverTheFocusIs_data();
    void buttonKeysWhereverTheFocusIs();
};

void KeyboardTest::cleanup() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (dynamic_cast<ui::about::Форма2*>(window))
            window->close();
}

void KeyboardTest::shapePanelKeys_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    QTest::newRow("right from round") << 0 << int(Qt::Key_Right) << 1;
    QTest::newRow("right from rectangular") << 2 << int(Qt::Key_Right) << 3;
    QTest::newRow("right from given area stays") << 3 << int(Qt::Key_Right) << 3;
    QTest::newRow("left from square") << 1 << int(Qt::Key_Left) << 0;
    QTest::newRow("left from round stays") << 0 << int(Qt::Key_Left) << 0;
    QTest::newRow("home from rectangular") << 2 << int(Qt::Key_Home) << 0;
    QTest::newRow("end from square") << 1 << int(Qt::Key_End) << 3;
}

void KeyboardTest::shapePanelKeys() {
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    settings::SettingsValues values = RoundPipe();
    values.shapeKind = static_cast<std::uint8_t>(from);
    ShownForm shown(values);
    QVERIFY(shown.active);
    QWidget* panel = shown.find("Рисунок1");
    panel->setFocus(Qt::TabFocusReason);

    QTest::keyClick(panel, static_cast<Qt::Key>(key));
    VerifySelected(shown, to);
    // The focus stays, so that the next arrow goes on from there.
    QCOMPARE(QApplication::focusWidget(), panel);
}

void KeyboardTest::picturesArePressedAsClicked() {
    ShownForm shown(RoundPipe());
    QVERIFY(shown.active);
    for (const int shape : {3, 1, 2, 0}) {
        shown.find("Текст6")->setFocus();
        QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(
            const_cast<ui::toolkit::ImageControl*>(Picture(shown, shape)));
        QAccessibleActionInterface* actions = picture->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        actions->doAction(QAccessibleActionInterface::pressAction());
        VerifySelected(shown, shape);
        QVERIFY(picture->state().checked);
        QCOMPARE(QApplication::focusWidget(), shown.find("Текст2"));
    }
}

void KeyboardTest::buttonKeysWhereverTheFocusIs_data() {
    QTest::addColumn<QString>("focus");
    for (const char* control : {"Текст2", "Текст8", "Комбо3", "Список1", "Рисунок1", "Комманда3"})
        QTest::newRow(control) << control;
}

void KeyboardTest::buttonKeysWhereverTheFocusIs() {
    QFETCH(QString, focus);
    ShownForm shown(RoundPipe());
    QVERIFY(shown.active);
    QWidget* control = shown.find(focus.toUtf8());

    // F9 does what Комманда3 does: hides the list, and again shows it.
    control->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(control, Qt::Key_F9);
    QCOMPARE(shown.form.AlloyListHidden, 1);
    QCOMPARE(shown.form.width(), 261);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    QCOMPARE(shown.form.AlloyListHidden, 0);
    QCOMPARE(shown.form.width(), 409);

    // Ctrl+Shift+Delete does what Комманда2 does: clears the inputs.
    control->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(control, Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
    for (const char* box : {"Текст2", "Текст4", "Текст6", "Текст1", "Текст8"})
        QVERIFY2(TextOf(shown, box).isEmpty(), box);
    QCOMPARE(TextOf(shown, "Текст7"), QString("1"));
    QCOMPARE(QApplication::focusWidget(), shown.find("Текст2"));

    // F1 does what Комманда1 does: opens the about window.
    control->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(control, Qt::Key_F1);
    QCOMPARE(OpenAboutWindows(), 1);
}

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
