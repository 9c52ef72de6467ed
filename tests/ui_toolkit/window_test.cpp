// Twips, window width and placement, and the focus move that fails while the
// window is not shown.

#include "ui/toolkit/focus.h"
#include "ui/toolkit/twips.h"
#include "ui/toolkit/window.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void twipsRoundToTheNearestPixel_data();
    void twipsRoundToTheNearestPixel();

    void outerWidthLeavesTheFrameOut_data();
    void outerWidthLeavesTheFrameOut();
    void fixedWindowCannotBeMaximizedOrResized();
    void windowIsCentredOnItsScreen();
    void windowIsCentredWhenFirstShownOnly();
    void screenReadersHearTheWindowsRole_data();
    void screenReadersHearTheWindowsRole();

    void focusMoveFailsWhileTheWindowIsNotShown();
    void failedFocusMoveKeepsTheStartFocus();
    void focusMoveFailsForAHiddenControl();
};

void WindowTest::twipsRoundToTheNearestPixel_data() {
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("pixels");
    // Pixels are twips divided by 15, rounded to the nearest: 7/15 ≈ 0.47 gives 0, 8/15 ≈ 0.53
    // gives 1, 40/15 ≈ 2.67 gives 3, 1565/15 ≈ 104.33 gives 104.
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("just under half a pixel") << 7 << 0;
    QTest::newRow("just over half a pixel") << 8 << 1;
    QTest::newRow("two thirds rounds up") << 40 << 3;
    QTest::newRow("a third rounds down") << 1565 << 104;
    QTest::newRow("narrow client width") << 3910 << 261;
    QTest::newRow("wide client width") << 6135 << 409;
    QTest::newRow("client height") << 5610 << 374;
}

void WindowTest::twipsRoundToTheNearestPixel() {
    QFETCH(int, twips);
    QFETCH(int, pixels);
    QCOMPARE(ui::toolkit::PixelsFromTwips(twips), pixels);
}

void WindowTest::outerWidthLeavesTheFrameOut_data() {
    QTest::addColumn<int>("outerTwips");
    QTest::addColumn<int>("clientPixels");
    // 4000 twips are about 267 pixels, and leaving out a 6-pixel frame gives 261; 6225 twips are
    // 415 pixels, which gives 409. The height of 374 stays as it was.
    QTest::newRow("list hidden") << 4000 << 261;
    QTest::newRow("list shown") << 6225 << 409;
}

void WindowTest::outerWidthLeavesTheFrameOut() {
    QFETCH(int, outerTwips);
    QFETCH(int, clientPixels);
    QWidget window;
    ui::toolkit::MakeFixedWindow(window, QSize(409, 374));
    ui::toolkit::SetOuterWidth(window, outerTwips);
    QCOMPARE(window.size(), QSize(clientPixels, 374));
    // A minimum equal to the maximum shows the window is still fixed in size after the width
    // changes.
    QCOMPARE(window.minimumSize(), window.maximumSize());
}

void WindowTest::fixedWindowCannotBeMaximizedOrResized() {
    QWidget window;
    ui::toolkit::MakeFixedWindow(window, QSize(409, 374));
    const Qt::WindowFlags flags = window.windowFlags();
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    // Only the maximize button is removed; minimize, close and the system menu stay.
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QCOMPARE(window.minimumSize(), QSize(409, 374));
    QCOMPARE(window.maximumSize(), QSize(409, 374));
}

void WindowTest::windowIsCentredOnItsScreen() {
    QWidget window;
    ui::toolkit::MakeFixedWindow(window, QSize(261, 374));
    ui::toolkit::CentreOnScreen(window);
    const QRect work = window.screen()->availableGeometry();
    // The 6 added to each side stands for the frame; the window's middle is its position plus half
    // its outer size, and a tolerance of 2 pixels allows for rounding.
    const QPoint middle = window.pos() + QPoint((261 + 6) / 2, (374 + 6) / 2);
    QVERIFY2((middle - work.center()).manhattanLength() <= 2,
             qPrintable(QStringLiteral("window middle %1,%2").arg(middle.x()).arg(middle.y())));
}

void WindowTest::windowIsCentredWhenFirstShownOnly() {
    ui::toolkit::Window window(ui::toolkit::WindowRole::Dialog);
    ui::toolkit::MakeFixedWindow(window, QSize(492, 232), ui::toolkit::TitleButtons::CloseOnly);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect work = window.screen()->availableGeometry();
    QVERIFY((window.frameGeometry().center() - work.center()).manhattanLength() <= 4);

    // Shown again, it stays where the user put it.
    window.move(work.topLeft() + QPoint(20, 30));
    // Read back after the move, so the comparison uses wherever the window system actually placed
    // it.
    const QPoint placed = window.pos();
    window.hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.pos(), placed);
}

void WindowTest::screenReadersHearTheWindowsRole_data() {
    QTest::addColumn<ui::toolkit::WindowRole>("role");
    QTest::addColumn<QAccessible::Role>("heard");
    QTest::newRow("frame") << ui::toolkit::WindowRole::Frame << QAccessible::Window;
    QTest::newRow("dialog") << ui::toolkit::WindowRole::Dialog << QAccessible::Dialog;
}

void WindowTest::screenReadersHearTheWindowsRole() {
    QFETCH(ui::toolkit::WindowRole, role);
    QFETCH(QAccessible::Role, heard);
    ui::toolkit::Window window(role);
    window.setWindowTitle("О программе");
    // Asks for the interface a screen reader would query; its name must be the window title.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&window);
    QCOMPARE(accessible->role(), heard);
    QCOMPARE(accessible->text(QAccessible::Name), QString("О программе"));
}

void WindowTest::focusMoveFailsWhileTheWindowIsNotShown() {
    QWidget window;
    auto* box = new QLineEdit(&window);
    // Before the window is shown the move throws FocusError; once it is active the same call
    // succeeds.
    QVERIFY_THROWS_EXCEPTION(ui::toolkit::FocusError, ui::toolkit::MoveFocus(*box));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    ui::toolkit::MoveFocus(*box);
    QCOMPARE(QApplication::focusWidget(), box);
}

void WindowTest::failedFocusMoveKeepsTheStartFocus() {
    QWidget window;
    auto* first = new QLineEdit(&window);
    auto* other = new QLineEdit(&window);
    first->setFocus();
    // The throw must leave the focus with the first box, which it still holds once the window is
    // shown.
    QVERIFY_THROWS_EXCEPTION(ui::toolkit::FocusError, ui::toolkit::MoveFocus(*other));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::focusWidget(), first);
}

void WindowTest::focusMoveFailsForAHiddenControl() {
    QWidget window;
    auto* box = new QLineEdit(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The window is shown and active, but the box itself is hidden, and moving to it must throw.
    box->hide();
    QVERIFY_THROWS_EXCEPTION(ui::toolkit::FocusError, ui::toolkit::MoveFocus(*box));
}

QTEST_MAIN(WindowTest)
#include "window_test.moc"
