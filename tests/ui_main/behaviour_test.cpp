// The window's behaviour through real clicks and keys: shape selection, the
// alloy list's toggle, clearing, recomputation and where the focus goes.

#include "form_fixture.h"
#include "tests/support/wheel_notch.h"
#include "ui/toolkit/image_control.h"
#include "ui/toolkit/picture_button.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {

// Drives the calculator window through simulated mouse clicks and key presses and checks the
// results: which boxes and captions each shape shows, how the alloy list toggles, what clearing
// empties, which edits recompute the results and where the focus lands. Every test builds a
// ShownForm from settings values, mostly RoundPipe() with some fields changed. It finds controls
// by object name and reads the form's fields ShapeKind, Density and AlloyListHidden. The helpers
// click at real widget geometry, so a control, list row or popup entry must be visible and on
// screen first. Pictures holds the shape pictures' object names, indexed by shape kind 0 to 3.
const char* const Pictures[] = {"Рисунок(0)", "Рисунок(1)", "Рисунок(2)", "Рисунок(3)"};

// Clicks the centre of the picture for shape kind 0 to 3; a value outside that range indexes past
// Pictures.
void ClickShape(const ShownForm& shown, int shape) {
    QTest::mouseClick(shown.find(Pictures[shape]), Qt::LeftButton);
}

QString TextOf(const ShownForm& shown, const char* box) {
    return shown.find<QLineEdit>(box)->text();
}

// Chooses a decimals entry from the drop-down list with the mouse.
void ChooseDecimals(const ShownForm& shown, int entry) {
    auto* decimals = shown.find<QComboBox>("Комбо3");
    decimals->showPopup();
    // The popup is a separate window, so the test waits until it is exposed before reading item
    // geometry; clicking earlier would hit a window that is not yet mapped.
    QAbstractItemView* popup = decimals->view();
    QVERIFY(QTest::qWaitForWindowExposed(popup->window()));
    const QRect item = popup->visualRect(decimals->model()->index(entry, 0));
    QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, item.center());
}

void ClickAlloy(const ShownForm& shown, int position) {
    auto* list = shown.find<QListWidget>("Список1");
    // Scrolling first matters for rows such as 32, which may lie below the visible part of the
    // list; visualItemRect of an off-screen row gives a point outside the viewport, and the click
    // would miss.
    list->scrollToItem(list->item(position));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(position)).center());
}

} // namespace

// Each private slot is one test, and a slot with a _data twin runs once per row that the twin
// adds.
class BehaviourTest : public QObject {
    Q_OBJECT

private slots:
    void shapeSelection_data();
    void shapeSelection();
    void hiddenBoxesKeepTheirTexts();
    void givenAreaLeavesTheLateralAreaAsItWas();

    void listToggle();
    void clearingEmptiesEveryInputAndBothResults();

    void focusAfterEachAction();
    void tabOrderPassesOverHiddenControls_data();
    void tabOrderPassesOverHiddenControls();
    void tabFromControlsThatAreNoTabStops_data();
    void tabFromControlsThatAreNoTabStops();

    void typingIntoTheDecimalsBoxRecomputesNothing();
    void wheelChangesTheDecimalsOnlyWithTheFocus();
    void resultBoxesRecomputeNothing();
    void choosingAnAlloy();
    void everyInputChangeRecomputes_data();
    void everyInputChangeRecomputes();

    void aboutWindowLeavesTheCalculatorWorking();
};

void BehaviourTest::shapeSelection_data() {
    QTest::addColumn<int>("shape");
    QTest::addColumn<QString>("mainCaption");
    QTest::addColumn<QStringList>("shownFields");
    QTest::addColumn<QStringList>("hiddenFields");

    QTest::newRow("round") << 0 << "Диаметр, мм"
                           << QStringList{"Метка4", "Текст4", "Метка1", "Текст1"}
                           << QStringList{"Метка3", "Текст3", "Метка5", "Текст5"};
    QTest::newRow("square") << 1 << "Сторона, мм" << QStringList{"Метка4", "Текст4", "Метка5",
                                                                 "Текст5", "Метка1", "Текст1"}
                            << QStringList{"Метка3", "Текст3"};
    QTest::newRow("rectangular") << 2 << "Ширина, мм"
                                 << QStringList{"Метка3", "Текст3", "Метка4", "Текст4",
                                                "Метка5", "Текст5", "Метка1", "Текст1"}
                                 << QStringList{};
    QTest::newRow("given area") << 3 << "Площадь сеч., мм.кв." << QStringList{}
                                << QStringList{"Метка1", "Текст1", "Метка3", "Текст3",
                                               "Метка4", "Текст4", "Метка5", "Текст5"};
}

void BehaviourTest::shapeSelection() {
    QFETCH(int, shape);
    QFETCH(QString, mainCaption);
    QFETCH(QStringList, shownFields);
    QFETCH(QStringList, hiddenFields);

    // Start from the shape after this one, so that every row changes something.
    settings::SettingsValues values = RoundPipe();
    // For example, shape 3 starts from kind 0 and shape 0 starts from kind 1, so the click always
    // changes the selection and never repeats it.
    values.shapeKind = static_cast<std::uint8_t>((shape + 1) % 4);
    ShownForm shown(values);
    QVERIFY(shown.active);
    // The focus is moved away from Текст2 first, so the later check proves that the click itself
    // sends the focus to Текст2.
    shown.find("Текст6")->setFocus();

    ClickShape(shown, shape);

    QCOMPARE(shown.form.ShapeKind, shape);
    QCOMPARE(shown.find<QLabel>("Метка2")->text(), mainCaption);
    for (const QString& field : shownFields)
        QVERIFY2(shown.find(field.toUtf8())->isVisible(), qPrintable(field));
    for (const QString& field : hiddenFields)
        QVERIFY2(!shown.find(field.toUtf8())->isVisible(), qPrintable(field));
    // These four captions and boxes stay visible for every shape, on top of the per-row shown
    // lists.
    for (const char* always :
         {"Метка2", "Текст2", "Метка6", "Текст6", "Метка7", "Текст7", "Метка8", "Текст8"})
        QVERIFY2(shown.find(always)->isVisible(), always);
    // Метка5 keeps the same caption for every shape; only Метка2 changes its caption, and Метка3's
    // caption is checked only in the rectangular row.
    QCOMPARE(shown.find<QLabel>("Метка5")->text(), QString("Радиус, мм"));
    if (shape == 2)
        QCOMPARE(shown.find<QLabel>("Метка3")->text(), QString("Высота, мм"));

    const QString shapeFiles[] = {"round", "square", "rectangular", "area"};
    // Exactly one picture, the selected one, has a border and the selected SVG; the other three
    // show their normal SVG.
    for (int k = 0; k < 4; ++k) {
        const auto* picture = shown.find<ui::toolkit::ImageControl>(Pictures[k]);
        QCOMPARE(picture->hasBorder(), k == shape);
        const QString form = k == shape ? "selected" : "normal";
        QCOMPARE(picture->picture(), QString(":/shapes/%1_%2.svg").arg(shapeFiles[k], form));
    }
    QCOMPARE(QApplication::focusWidget(), shown.find("Текст2"));

    // Clicking the selected picture again changes nothing.
    ClickShape(shown, shape);
    QCOMPARE(shown.form.ShapeKind, shape);
    QCOMPARE(shown.find<ui::toolkit::ImageControl>(Pictures[shape])->hasBorder(), true);
}

void BehaviourTest::hiddenBoxesKeepTheirTexts() {
    settings::SettingsValues values = RoundPipe();
    values.shapeKind = 2;
    // inputTexts fill Текст2 to Текст7 in order, so Текст3 holds "40" and Текст5 holds "4".
    // Switching to round hides them, and switching back must show the same texts.
    values.inputTexts = {"60", "40", "3", "4", "6000", "5"};
    ShownForm shown(values);
    ClickShape(shown, 0);
    QVERIFY(!shown.find("Текст3")->isVisible());
    ClickShape(shown, 2);
    QVERIFY(shown.find("Текст3")->isVisible());
    QCOMPARE(TextOf(shown, "Текст3"), QString("40"));
    QCOMPARE(TextOf(shown, "Текст5"), QString("4"));
}

void BehaviourTest::givenAreaLeavesTheLateralAreaAsItWas() {
    ShownForm shown(RoundPipe());
    // RoundPipe gives 62831,85 here, which is π × 20 × 1000; the same rule gives π × 150,5 × 1000
    // = 472809,69 below.
    QCOMPARE(TextOf(shown, "Текст1"), QString("62831,85"));
    // setText fires textChanged, so the form recomputes while still round. It is that value of
    // Текст1 which must survive the switch to the given-area shape, where Текст2 is read as the
    // section area.
    shown.find<QLineEdit>("Текст2")->setText("150,5");
    ClickShape(shown, 3);
    QCOMPARE(TextOf(shown, "Текст8"), QString("0,41"));      // 1000 × 150,5 × 1 × 2,7 / 10⁶
    QCOMPARE(TextOf(shown, "Текст1"), QString("472809,69")); // from the last round pipe
}

void BehaviourTest::listToggle() {
    ShownForm shown(RoundPipe());
    auto* toggle = shown.find<ui::toolkit::PictureButton>("Комманда3");
    auto* list = shown.find<QListWidget>("Список1");
    // Row 32 and Density are captured before any toggle, so the final checks show that hiding and
    // showing the list never changes the selection or the density.
    list->setCurrentRow(32);
    const double density = shown.form.Density;

    const struct {
        bool listShown;
        int width;
        const char* picture;
        const char* toolTip;
        int hidden;
        const char* focus;
    } states[] = {
        {false, 261, ":/buttons/arrow_right.svg", "Показать список сплавов", 1, "Текст2"},
        {true, 409, ":/buttons/arrow_left.svg", "Скрыть список сплавов", 0, "Список1"},
        {false, 261, ":/buttons/arrow_right.svg", "Показать список сплавов", 1, "Текст2"},
    };
    for (const auto& state : states) {
        QTest::mouseClick(toggle, Qt::LeftButton);
        QCOMPARE(list->isVisible(), state.listShown);
        QCOMPARE(shown.form.width(), state.width);
        QCOMPARE(shown.form.height(), 374);
        QCOMPARE(toggle->picture(), QString(state.picture));
        QCOMPARE(toggle->toolTip(), QString::fromUtf8(state.toolTip));
        QCOMPARE(shown.form.AlloyListHidden, state.hidden);
        QCOMPARE(QApplication::focusWidget(), shown.find(state.focus));
    }
    QCOMPARE(list->currentRow(), 32);
    QCOMPARE(shown.form.Density, density);
}

void BehaviourTest::clearingEmptiesEveryInputAndBothResults() {
    settings::SettingsValues values = RoundPipe();
    // With Count "2" the mass is 0,61; once clearing sets Текст7 back to "1", the mass halves to
    // 0,31 before the other boxes are emptied.
    values.text(settings::InputText::Count) = "2";
    values.text(settings::InputText::Height) = "7";
    ShownForm shown(values);
    QCOMPARE(TextOf(shown, "Текст8"), QString("0,61"));
    QStringList masses;
    connect(shown.find<QLineEdit>("Текст8"), &QLineEdit::textChanged, this,
            [&](const QString& text) { masses << text; });
    const QString decimals = shown.find<QComboBox>("Комбо3")->currentText();

    QTest::mouseClick(shown.find("Комманда2"), Qt::LeftButton);

    QCOMPARE(TextOf(shown, "Текст7"), QString("1"));
    for (const char* box : {"Текст2", "Текст3", "Текст4", "Текст5", "Текст6", "Текст1", "Текст8"})
        QVERIFY2(TextOf(shown, box).isEmpty(), box);
    // The change of Текст7 recomputed at once, with the other inputs still in place.
    QVERIFY2(masses.contains("0,31"), qPrintable(masses.join('|')));
    // Clearing keeps the round shape, the 2,7 density and the chosen decimals; it empties texts
    // only.
    QCOMPARE(shown.form.ShapeKind, 0);
    QCOMPARE(shown.form.Density, 2.7);
    QCOMPARE(shown.find<QComboBox>("Комбо3")->currentText(), decimals);
    QCOMPARE(QApplication::focusWidget(), shown.find("Текст2"));
}

void BehaviourTest::focusAfterEachAction() {
    ShownForm shown(RoundPipe());
    QVERIFY(shown.active);
    QCOMPARE(QApplication::focusWidget(), shown.find("Текст2"));

    shown.find("Текст6")->setFocus();
    ClickShape(shown, 1);
    QCOMPARE(QApplication::focusWidget(), shown.find("Текст2"));

    shown.find("Текст6")->setFocus();
    QTest::mouseClick(shown.find("Комманда2"), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), shown.find("Текст2"));

    shown.find("Текст6")->setFocus();
    // Typing into a box, unlike the clicks above, leaves the focus where it is.
    QTest::keyClicks(QApplication::focusWidget(), "12");
    QCOMPARE(QApplication::focusWidget(), shown.find("Текст6"));
}

void BehaviourTest::tabOrderPassesOverHiddenControls_data() {
    QTest::addColumn<int>("shape");
    QTest::addColumn<bool>("listHidden");
    QTest::addColumn<QStringList>("ring");

    QTest::newRow("rectangular, list shown")
        << 2 << false
        << QStringList{"Текст2", "Текст3", "Текст4", "Текст5", "Текст6", "Список1", "Рисунок1"};
    QTest::newRow("square, list hidden")
        << 1 << true << QStringList{"Текст2", "Текст4", "Текст5", "Текст6", "Рисунок1"};
    QTest::newRow("round, list shown")
        << 0 << false << QStringList{"Текст2", "Текст4", "Текст6", "Список1", "Рисунок1"};
    QTest::newRow("given area, list hidden")
        << 3 << true << QStringList{"Текст2", "Текст6", "Рисунок1"};
}

void BehaviourTest::tabOrderPassesOverHiddenControls() {
    QFETCH(int, shape);
    QFETCH(bool, listHidden);
    QFETCH(QStringList, ring);

    settings::SettingsValues values = RoundPipe();
    values.shapeKind = static_cast<std::uint8_t>(shape);
    values.alloyListHidden = listHidden ? 1 : 0;
    ShownForm shown(values);
    QVERIFY(shown.active);
    // The window opens with the focus on the ring's first control, Текст2 in every row.
    QCOMPARE(QApplication::focusWidget()->objectName(), ring.front());

    QStringList forward;
    for (int i = 0; i < ring.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        forward << QApplication::focusWidget()->objectName();
    }
    // After one Tab per control the focus is back at the start. For ring {A, B, C} the visited
    // names are B, C, A.
    QCOMPARE(forward, ring.mid(1) + ring.mid(0, 1));

    QStringList backward;
    for (int i = 0; i < ring.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        backward << QApplication::focusWidget()->objectName();
    }
    // The backward walk starts from the ring's front again, so for {A, B, C} Backtab visits C, B,
    // A.
    QStringList reversed(ring.rbegin(), ring.rend());
    QCOMPARE(backward, reversed);
}

void BehaviourTest::tabFromControlsThatAreNoTabStops_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("listHidden");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("backtab");

    // Each control by its TabIndex, between the tab stops Текст2 (0) to
    // Текст6 (4), Список1 (16) and Рисунок1 (17).
    const struct {
        const char* from;
        const char* tabWithList;
        const char* backtab;
    } rows[] = {
        {"Комбо3", "Список1", "Текст6"},     // 5
        {"Текст8", "Список1", "Текст6"},     // 13
        {"Комманда1", "Список1", "Текст6"},  // 15
        {"Текст7", "Текст2", "Рисунок1"},    // 19
        {"Текст1", "Текст2", "Рисунок1"},    // 21
        {"Комманда2", "Текст2", "Рисунок1"}, // 23
        {"Комманда3", "Текст2", "Рисунок1"}, // 24
    };
    for (const auto& row : rows) {
        // When the list is hidden, a Tab that would land on Список1 lands on Рисунок1 instead.
        // Backtab targets are the same in both cases, since none of them is Список1.
        const QString tabWithList = row.tabWithList;
        QTest::addRow("%s, list shown", row.from)
            << row.from << false << tabWithList << QString(row.backtab);
        QTest::addRow("%s, list hidden", row.from)
            << row.from << true << (tabWithList == "Список1" ? "Рисунок1" : tabWithList)
            << QString(row.backtab);
    }
}

void BehaviourTest::tabFromControlsThatAreNoTabStops() {
    QFETCH(QString, from);
    QFETCH(bool, listHidden);
    QFETCH(QString, tab);
    QFETCH(QString, backtab);

    settings::SettingsValues values = RoundPipe();
    values.shapeKind = 2; // every box shown
    values.alloyListHidden = listHidden ? 1 : 0;
    ShownForm shown(values);
    QVERIFY(shown.active);
    QWidget* control = shown.find(from.toUtf8());

    // MouseFocusReason focuses a control that is not a tab stop, as a click would; Tab must then
    // move on from that control's place in the tab order.
    control->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), tab);

    control->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), backtab);
}

void BehaviourTest::typingIntoTheDecimalsBoxRecomputesNothing() {
    ShownForm shown(RoundPipe());
    auto* decimals = shown.find<QComboBox>("Комбо3");
    decimals->setFocus();
    // Selecting all first makes the typed "3" replace the current entry rather than join it.
    decimals->lineEdit()->selectAll();
    QTest::keyClicks(decimals, "3");
    QTest::keyClick(decimals, Qt::Key_Return);
    shown.find("Текст6")->setFocus();
    QCOMPARE(decimals->currentText(), QString("3"));
    // Neither result changes after the typed entry: Текст1 still shows two decimals and Текст8
    // still 0,31.
    QCOMPARE(TextOf(shown, "Текст1"), QString("62831,85"));
    QCOMPARE(TextOf(shown, "Текст8"), QString("0,31"));

    // The typed number takes effect at the next recomputation.
    QTest::keyClick(shown.find("Текст6"), Qt::Key_0);
    // Appending 0 makes the length in Текст6 ten times larger. The next recomputation uses the
    // typed three decimals: 0,3054 × 10 gives 3,054.
    QCOMPARE(TextOf(shown, "Текст8"), QString("3,054"));

    // Choosing an entry from the popup recomputes at once, unlike typing: 628318,53… now shows as
    // 628318,5307 and the mass as 3,0536.
    ChooseDecimals(shown, 4);
    QCOMPARE(decimals->currentText(), QString("4"));
    QCOMPARE(TextOf(shown, "Текст1"), QString("628318,5307"));
    QCOMPARE(TextOf(shown, "Текст8"), QString("3,0536"));
}

void BehaviourTest::wheelChangesTheDecimalsOnlyWithTheFocus() {
    ShownForm shown(RoundPipe()); // two decimals restored
    auto* decimals = shown.find<QComboBox>("Комбо3");
    // Without the focus the notch is expected to have no effect: the entry stays "2" and the mass
    // stays 0,31.
    QVERIFY(!WheelNotch(*decimals, true));
    QCOMPARE(decimals->currentText(), QString("2"));
    QCOMPARE(TextOf(shown, "Текст8"), QString("0,31"));

    // With the focus, the first notch steps from the restored entry.
    decimals->setFocus();
    QVERIFY(WheelNotch(*decimals, true));
    QCOMPARE(decimals->currentText(), QString("3"));
    QCOMPARE(TextOf(shown, "Текст8"), QString("0,305"));
    // The opposite notch returns to two decimals, and Текст1 goes back to 62831,85.
    QVERIFY(WheelNotch(*decimals, false));
    QCOMPARE(TextOf(shown, "Текст1"), QString("62831,85"));
}

void BehaviourTest::resultBoxesRecomputeNothing() {
    ShownForm shown(RoundPipe());
    // Both result boxes are changed through setText, which emits textChanged, so these checks show
    // that no recomputation listens to them.
    shown.find<QLineEdit>("Текст1")->setText("1");
    QCOMPARE(TextOf(shown, "Текст8"), QString("0,31"));
    shown.find<QLineEdit>("Текст8")->setText("2");
    QCOMPARE(TextOf(shown, "Текст1"), QString("1"));
}

void BehaviourTest::choosingAnAlloy() {
    ShownForm shown(RoundPipe());
    auto* list = shown.find<QListWidget>("Список1");
    ClickAlloy(shown, 32);
    QCOMPARE(list->currentRow(), 32);
    // Clicking row 32 sets Density and the Метка10 caption together; at two decimals the mass
    // 0,298576… shows as "0,3", without a trailing zero.
    QCOMPARE(shown.form.Density, 2.64);
    QCOMPARE(shown.find<QLabel>("Метка10")->text(), QString("Сплав 1560 (АМг6), P=2,64"));
    QCOMPARE(TextOf(shown, "Текст8"), QString("0,3")); // 0,298576...

    // Moving the current row by key also applies the new alloy, not only a mouse click.
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(shown.form.Density, 2.77);
    QCOMPARE(shown.find<QLabel>("Метка10")->text(), QString("Сплав 1915, P=2,77"));
}

void BehaviourTest::everyInputChangeRecomputes_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("mass");
    // A rectangular pipe of 60 × 40 × 3 with R 4, 6000 mm, 5 pipes, 2,71 g/cm³.
    QTest::newRow("Текст2") << "Текст2"
                            << "61"
                            << "45,29";
    QTest::newRow("Текст3") << "Текст3"
                            << "41"
                            << "45,29";
    QTest::newRow("Текст4") << "Текст4"
                            << "2"
                            << "30,38";
    QTest::newRow("Текст5") << "Текст5"
                            << "3"
                            << "45,23";
    QTest::newRow("Текст6") << "Текст6"
                            << "3000"
                            << "22,4";
    QTest::newRow("Текст7") << "Текст7"
                            << "10"
                            << "89,61";
}

void BehaviourTest::everyInputChangeRecomputes() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, mass);
    // Default values plus these fields give a rectangular pipe, unlike the RoundPipe start of the
    // other tests.
    settings::SettingsValues values;
    values.alloyPosition = 2; // 2,71
    values.shapeKind = 2;
    values.inputTexts = {"60", "40", "3", "4", "6000", "5"};
    values.decimals = 2.0;
    ShownForm shown(values);
    QCOMPARE(TextOf(shown, "Текст1"), QString("5793982,24"));
    QCOMPARE(TextOf(shown, "Текст8"), QString("44,81"));

    auto* input = shown.find<QLineEdit>(box.toUtf8());
    input->setFocus();
    // keyClicks fires textChanged once per character, so a two-character text such as "61" passes
    // through "6" first; only the last recomputation is checked.
    input->selectAll();
    QTest::keyClicks(input, text);
    QCOMPARE(TextOf(shown, "Текст8"), mass);
}

void BehaviourTest::aboutWindowLeavesTheCalculatorWorking() {
    const auto aboutWindows = [] {
        int count = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            count += dynamic_cast<ui::about::Форма2*>(window) != nullptr && window->isVisible();
        return count;
    };
    {
        ShownForm shown(RoundPipe());
        auto* aboutButton = shown.find<QAbstractButton>("Комманда1");
        QTest::mouseClick(aboutButton, Qt::LeftButton);
        // The second click must not open a second window: the count stays one.
        QTest::mouseClick(aboutButton, Qt::LeftButton);
        QCOMPARE(aboutWindows(), 1);

        // Modeless: the calculator still takes input and recomputes.
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        auto* diameter = shown.find<QLineEdit>("Текст2");
        diameter->setFocus();
        diameter->selectAll();
        QTest::keyClicks(diameter, "40");
        // π × 40 × 1000 = 125663,71, so the calculator recomputed while the about window was open.
        QCOMPARE(TextOf(shown, "Текст1"), QString("125663,71"));

        shown.form.close();
    }
    // The about window outlives the calculator window.
    QCOMPARE(aboutWindows(), 1);
    // Closes the about window left open above, so no Форма2 stays visible after the test.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (dynamic_cast<ui::about::Форма2*>(window))
            window->close();
}

// QTEST_MAIN creates the QApplication and runs the private slots in declaration order.
QTEST_MAIN(BehaviourTest)
#include "behaviour_test.moc"
