// The list box's selection event and the combo box's click, by program and
// through real mouse and key events.

#include "tests/support/wheel_notch.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/list_box.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using ui::toolkit::ComboBox;
using ui::toolkit::ListBox;

namespace {

// Rows 0, 1 and 2 hold "alpha", "beta" and "gamma" in that order, and the list tests below rely on
// those row numbers: row 2, for example, must read "gamma".
void Fill(ListBox& list) {
    for (const char* text : {"alpha", "beta", "gamma"})
        list.addItem(text);
}

void Fill(ComboBox& combo) {
    // Each of the sixteen entries has its own row number as its text, "0" to "15", so a step from
    // the entry of a text can be predicted: from "2" one step down is "3".
    for (int i = 0; i <= 15; ++i)
        combo.addItem(QString::number(i), 0);
    // No entry is chosen and the edit text matches no entry, so every combo test starts from a box
    // whose text names no row.
    combo.setCurrentIndex(-1);
    combo.setEditText("Комбо3");
}

// A combo box beside a text box, in a shown and active window.
struct ComboWindow {
    // The members are declared with the window first, so it is already built when the two children
    // are created with it as their parent; putting the pointers above it would hand them an
    // unbuilt parent.
    ComboWindow() {
        Fill(*combo);
        // Moved 40 pixels down so the text box does not cover the combo box and each can take the
        // focus and the clicks meant for it.
        other->move(0, 40);
        window.show();
    }
    // Owns both children through Qt parenting, so they are deleted with the struct and need no
    // delete of their own.
    QWidget window;
    ComboBox* combo = new ComboBox(&window);
    QLineEdit* other = new QLineEdit(&window);
};

} // namespace

class ChoiceTest : public QObject {
    Q_OBJECT

private slots:
    void listEventIsNestedInSetCurrentRow();
    void listPositionOutsideTheItemsSelectsNothing();
    void listRaisesItsEventForMouseAndKeyboard();
    void listKeepsTheCurrentRowSelected();
    void listHasASunkenBorderTwoPixelsDeep();

    void comboClickIsTheChoiceOfAnEntry();
    void comboTypingRaisesNoClick_data();
    void comboTypingRaisesNoClick();
    void comboWheelWithoutTheFocusChangesNothing();
    void comboStepsFromTheEntryOfItsText_data();
    void comboStepsFromTheEntryOfItsText();
};

void ChoiceTest::listEventIsNestedInSetCurrentRow() {
    ListBox list;
    Fill(list);
    QCOMPARE(list.currentRow(), -1);
    QCOMPARE(list.selectedText(), QString());

    // The handler reads selectedText while the signal is being delivered, so "0:alpha" shows that
    // the selection already matches the new row inside setCurrentRow.
    QStringList seen;
    connect(&list, &QListWidget::currentRowChanged, &list,
            [&](int row) { seen << QString::number(row) + ":" + list.selectedText(); });
    list.setCurrentRow(0);
    QCOMPARE(seen, QStringList{"0:alpha"});
    // Setting the row the list already has raises no second event, so the count stays at 1.
    list.setCurrentRow(0);
    QCOMPARE(seen.size(), 1);
    list.setCurrentRow(2);
    QCOMPARE(seen, (QStringList{"0:alpha", "2:gamma"}));
}

void ChoiceTest::listPositionOutsideTheItemsSelectsNothing() {
    ListBox list;
    Fill(list);
    list.setCurrentRow(1);
    QSignalSpy events(&list, &QListWidget::currentRowChanged);
    // Row 82 lies past the three items; the test requires the current row to become -1 with
    // nothing selected, and that change from row 1 counts as exactly one event.
    list.setCurrentRow(82);
    QCOMPARE(list.currentRow(), -1);
    QCOMPARE(list.selectedText(), QString());
    QVERIFY(list.selectedItems().isEmpty());
    QCOMPARE(events.size(), 1);
}

void ChoiceTest::listRaisesItsEventForMouseAndKeyboard() {
    ListBox list;
    Fill(list);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QSignalSpy events(&list, &QListWidget::currentRowChanged);

    // visualItemRect is in viewport coordinates, so the click goes to the viewport and not to the
    // list widget itself.
    const QRect second = list.visualItemRect(list.item(1));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(list.currentRow(), 1);
    QTest::keyClick(&list, Qt::Key_Down);
    QCOMPARE(list.currentRow(), 2);
    // One event from the mouse choosing row 1 and one from the Down key moving to row 2.
    QCOMPARE(events.size(), 2);
}

void ChoiceTest::listKeepsTheCurrentRowSelected() {
    ListBox list;
    Fill(list);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.setCurrentRow(1);
    const QRect second = list.visualItemRect(list.item(1));
    // Ctrl+click and Ctrl+Space would normally toggle the current item off; the test requires row
    // 1 to stay both current and selected afterwards.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, second.center());
    QTest::keyClick(&list, Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(list.currentRow(), 1);
    QVERIFY(list.item(1)->isSelected());
}

void ChoiceTest::listHasASunkenBorderTwoPixelsDeep() {
    ListBox list;
    Fill(list);
    // With 137 × 100 pixels the last pixel is (136, 99) and the middle is (68, 50); each border
    // pixel is sampled at the middle of an edge, away from the corners where the lines meet.
    list.resize(137, 100);
    const QImage shown = list.grab().toImage();
    const QPalette& colours = list.palette();
    const QPoint middle(68, 50);
    const QPoint right(136, 99);
    // The outer line dark on the top and left, light on the bottom and right;
    // inside it, the darkest on the top and left, the lighter on the others.
    const struct {
        QPoint pixel;
        QPalette::ColorRole role;
    } edges[] = {
        {{middle.x(), 0}, QPalette::Dark},
        {{0, middle.y()}, QPalette::Dark},
        {{middle.x(), right.y()}, QPalette::Light},
        {{right.x(), middle.y()}, QPalette::Light},
        {{middle.x(), 1}, QPalette::Shadow},
        {{1, middle.y()}, QPalette::Shadow},
        {{middle.x(), right.y() - 1}, QPalette::Midlight},
        {{right.x() - 1, middle.y()}, QPalette::Midlight},
    };
    for (const auto& [pixel, role] : edges)
        QCOMPARE(shown.pixelColor(pixel).rgb(), colours.color(role).rgb());
    // Without this the dark and light roles could be equal, and the pixel checks above would not
    // tell the top and left edges from the bottom and right ones.
    QVERIFY(colours.color(QPalette::Dark).lightness() < colours.color(QPalette::Light).lightness());
    // The viewport starting at (2, 2) shows the items begin inside the two-pixel border.
    QCOMPARE(list.viewport()->geometry().topLeft(), QPoint(2, 2));
}

void ChoiceTest::comboClickIsTheChoiceOfAnEntry() {
    ComboBox combo;
    Fill(combo);
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    QSignalSpy clicks(&combo, &QComboBox::activated);

    combo.showPopup();
    QAbstractItemView* popup = combo.view();
    // The popup is its own window, so it must be exposed before the mouse click can reach it.
    QVERIFY(QTest::qWaitForWindowExposed(popup->window()));
    // Row 3 is the entry "3"; clicking it must raise activated exactly once.
    const QRect third = popup->visualRect(combo.model()->index(3, 0));
    QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, third.center());
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(combo.currentText(), QString("3"));

    // With the popup closed, the Down key steps from "3" to "4" and is required to count as a
    // second choice.
    QTest::keyClick(&combo, Qt::Key_Down);
    QCOMPARE(clicks.size(), 2);
    QCOMPARE(combo.currentText(), QString("4"));
}

void ChoiceTest::comboTypingRaisesNoClick_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("an entry's text") << "3";
    QTest::newRow("a text no entry has") << "2,5";
    QTest::newRow("letters") << "abc";
}

void ChoiceTest::comboTypingRaisesNoClick() {
    QFETCH(QString, typed);

    QWidget window;
    auto* combo = new ComboBox(&window);
    Fill(*combo);
    auto* other = new QLineEdit(&window);
    other->move(0, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy clicks(combo, &QComboBox::activated);

    // The focus is given first so the keys reach the line edit, and selectAll lets the typed text
    // replace the text Fill set.
    combo->setFocus();
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo, typed);
    QTest::keyClick(combo, Qt::Key_Return);
    // Ending the edit, Return and the later setEditText by program must all raise no activated; a
    // count of 16 shows that Return added no entry.
    other->setFocus(); // editing ends
    combo->setEditText("7");
    QCOMPARE(clicks.size(), 0);
    QCOMPARE(combo->count(), 16);
}

void ChoiceTest::comboWheelWithoutTheFocusChangesNothing() {
    ComboWindow shown;
    QVERIFY(QTest::qWaitForWindowActive(&shown.window));
    shown.combo->setEditText("2");
    shown.other->setFocus();
    QSignalSpy clicks(shown.combo, &QComboBox::activated);
    // With the focus in the other box, WheelNotch must report false in both directions and leave
    // the text "2" as it was.
    QVERIFY(!WheelNotch(*shown.combo, true));
    QVERIFY(!WheelNotch(*shown.combo, false));
    QCOMPARE(shown.combo->currentText(), QString("2"));
    QCOMPARE(clicks.size(), 0);
}

void ChoiceTest::comboStepsFromTheEntryOfItsText_data() {
    QTest::addColumn<int>("chosen"); // the entry chosen before the text was set
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wheel"); // or an arrow key
    QTest::addColumn<bool>("down");
    QTest::addColumn<QString>("textAfter");

    // Chosen -1 means no entry was chosen before the text was set.
    QTest::newRow("restored text, wheel down") << -1 << "2" << true << true << "3";
    QTest::newRow("restored text, wheel up") << -1 << "2" << true << false << "1";
    QTest::newRow("restored text, down arrow") << -1 << "2" << false << true << "3";
    // The entry chosen is 4 but the text is "7", and the step must start from "7": down gives "8"
    // and up gives "6".
    QTest::newRow("text typed over a chosen entry, wheel down") << 4 << "7" << true << true << "8";
    QTest::newRow("text typed over a chosen entry, up arrow") << 4 << "7" << false << false << "6";
    // "2,5" matches no entry, so a step down lands on the first entry, "0".
    QTest::newRow("text of no entry, wheel down") << 4 << "2,5" << true << true << "0";
    // "15" is the last entry, so a step down keeps "15".
    QTest::newRow("last entry, wheel down") << -1 << "15" << true << true << "15";
}

void ChoiceTest::comboStepsFromTheEntryOfItsText() {
    QFETCH(int, chosen);
    QFETCH(QString, text);
    QFETCH(bool, wheel);
    QFETCH(bool, down);
    QFETCH(QString, textAfter);

    ComboWindow shown;
    QVERIFY(QTest::qWaitForWindowActive(&shown.window));
    // The index is set before the text so that the chosen entry and the text shown can differ, as
    // some rows require.
    shown.combo->setCurrentIndex(chosen);
    shown.combo->setEditText(text);
    shown.combo->setFocus();
    QSignalSpy clicks(shown.combo, &QComboBox::activated);
    if (wheel)
        QVERIFY(WheelNotch(*shown.combo, down));
    else
        QTest::keyClick(shown.combo, down ? Qt::Key_Down : Qt::Key_Up);
    QCOMPARE(shown.combo->currentText(), textAfter);
    // A step that leaves the text unchanged, such as down from "15", must raise no activated; any
    // other step raises one.
    QCOMPARE(clicks.size(), textAfter == text ? 0 : 1);
}

QTEST_MAIN(ChoiceTest)
#include "choice_test.moc"
