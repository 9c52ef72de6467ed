// The window's load on stored values and its unload into the store.

#include "form_fixture.h"
#include "ui/toolkit/image_control.h"
#include "ui/toolkit/picture_button.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {

// Reads the text of a line edit in the shown form, found by its object name.
QString TextOf(const ShownForm& shown, const char* box) {
    return shown.find<QLineEdit>(box)->text();
}

// Borders are collected in the order Рисунок(0) to Рисунок(3), so a list index equals a shape
// kind. ShapeKind 0 gives {true, false, false, false}, and ShapeKind 2 puts the single true at
// index 2.
QList<bool> Borders(const ShownForm& shown) {
    QList<bool> borders;
    for (const char* name : {"Рисунок(0)", "Рисунок(1)", "Рисунок(2)", "Рисунок(3)"})
        borders << shown.find<ui::toolkit::ImageControl>(name)->hasBorder();
    return borders;
}

} // namespace

class LoadTest : public QObject {
    Q_OBJECT

private slots:
    void firstStart();
    void restoresTheStoredState();
    void opensWithTheFocusInTheFirstBoxWhateverTheListState_data();
    void opensWithTheFocusInTheFirstBoxWhateverTheListState();
    void colours();
    void unloadStoresTheState();
    void unloadOfDecimalsThatAreNoNumber();
    void positionOutsideTheListSelectsNothing();
};

// Default values: the first alloy is selected, with density 2.7 shown in Метка10. The round shape
// is chosen, all boxes are empty and the decimals box shows "0". The list is visible at the full
// width of 409, and the toggle button offers to hide it.
void LoadTest::firstStart() {
    ShownForm shown;
    QVERIFY(shown.active);
    auto* list = shown.find<QListWidget>("Список1");
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(shown.form.Density, 2.7);
    QCOMPARE(shown.find<QLabel>("Метка10")->text(), QString("Сплав 1010 (АД00), P=2,7"));
    QCOMPARE(shown.form.ShapeKind, 0);
    QCOMPARE(Borders(shown), (QList<bool>{true, false, false, false}));
    for (const char* box :
         {"Текст2", "Текст3", "Текст4", "Текст5", "Текст6", "Текст7", "Текст1", "Текст8"})
        QVERIFY2(TextOf(shown, box).isEmpty(), box);
    QCOMPARE(shown.find<QComboBox>("Комбо3")->currentText(), QString("0"));
    QCOMPARE(shown.form.AlloyListHidden, 0);
    QVERIFY(list->isVisible());
    QCOMPARE(shown.form.width(), 409);
    const auto* toggle = shown.find<ui::toolkit::PictureButton>("Комманда3");
    QCOMPARE(toggle->picture(), QString(":/buttons/arrow_left.svg"));
    QCOMPARE(toggle->toolTip(), QString("Скрыть список сплавов"));
    QCOMPARE(shown.find<QLabel>("Метка2")->text(), QString("Диаметр, мм"));
}

void LoadTest::restoresTheStoredState() {
    settings::SettingsValues values;
    values.alloyPosition = 2; // "1011 (АД0)", 2,71
    values.shapeKind = 2;
    // Texts go to the six input boxes in order Текст2 to Текст7; unloadStoresTheState shows the
    // same order on the way back.
    values.inputTexts = {"60", "40", "3", "4", "6000", "5"};
    values.decimals = 2.0;
    values.alloyListHidden = 1;
    ShownForm shown(values);

    QCOMPARE(shown.find<QListWidget>("Список1")->currentRow(), 2);
    QCOMPARE(shown.form.Density, 2.71);
    QCOMPARE(shown.form.ShapeKind, 2);
    QCOMPARE(Borders(shown), (QList<bool>{false, false, true, false}));
    // The selected shape shows its "_selected" picture as well as a border.
    QCOMPARE(shown.find<ui::toolkit::ImageControl>("Рисунок(2)")->picture(),
             QString(":/shapes/rectangular_selected.svg"));
    QCOMPARE(shown.find<QLabel>("Метка3")->text(), QString("Высота, мм"));
    QCOMPARE(shown.find<QComboBox>("Комбо3")->currentText(), QString("2"));
    // The two result boxes are computed from the restored inputs and printed with a decimal comma
    // to the restored 2 decimals.
    QCOMPARE(TextOf(shown, "Текст1"), QString("5793982,24"));
    QCOMPARE(TextOf(shown, "Текст8"), QString("44,81"));
    QCOMPARE(shown.form.AlloyListHidden, 1);
    QVERIFY(!shown.find("Список1")->isVisible());
    // With the list hidden the window is 261 wide, and the toggle button's tool tip switches to
    // offering to show the list.
    QCOMPARE(shown.form.width(), 261);
    QCOMPARE(shown.find<ui::toolkit::PictureButton>("Комманда3")->toolTip(),
             QString("Показать список сплавов"));
}

void LoadTest::opensWithTheFocusInTheFirstBoxWhateverTheListState_data() {
    QTest::addColumn<int>("hidden");
    QTest::newRow("list shown") << 0;
    QTest::newRow("list hidden") << 1;
}

void LoadTest::opensWithTheFocusInTheFirstBoxWhateverTheListState() {
    QFETCH(int, hidden);
    settings::SettingsValues values;
    values.alloyListHidden = static_cast<std::int16_t>(hidden);
    ShownForm shown(values);
    QVERIFY(shown.active);
    // The focus lands in Текст2 whether or not the list is shown.
    QCOMPARE(QApplication::focusWidget(), shown.find("Текст2"));
}

// The window and the frame each fill their own background. Because captions are transparent, a
// pixel in the frame's middle, 6 pixels above its bottom, must show the frame's colour.
void LoadTest::colours() {
    ShownForm shown;
    QCOMPARE(shown.form.palette().color(QPalette::Window), QColor(248, 250, 250));
    QCOMPARE(shown.find("Рамка1")->palette().color(QPalette::Window), QColor(240, 240, 240));
    QVERIFY(shown.form.autoFillBackground());
    // What the user sees behind a caption in the frame.
    QWidget* frame = shown.find("Рамка1");
    const QImage picture = frame->grab().toImage();
    QCOMPARE(picture.pixelColor(frame->width() / 2, frame->height() - 6), QColor(240, 240, 240));
}

// Each action changes one stored value. Clicking Рисунок(1) chooses shape 1, typing "1,5" into
// Текст5 fills its entry, row 81 is the last alloy, the toggle click hides the list, and the edit
// text "007" becomes 7.0. close() must be accepted for the unload to run.
void LoadTest::unloadStoresTheState() {
    ShownForm shown(RoundPipe());
    QTest::mouseClick(shown.find("Рисунок(1)"), Qt::LeftButton);
    QTest::keyClicks(shown.find("Текст5"), "1,5");
    shown.find<QListWidget>("Список1")->setCurrentRow(81);
    QTest::mouseClick(shown.find("Комманда3"), Qt::LeftButton);
    shown.find<QComboBox>("Комбо3")->setEditText("007");
    QVERIFY(shown.form.close());

    settings::SettingsValues expected;
    expected.alloyPosition = 81;
    expected.shapeKind = 1;
    expected.inputTexts = {"20", "", "2", "1,5", "1000", "1"};
    expected.decimals = 7.0;
    expected.alloyListHidden = 1;
    QCOMPARE(shown.store.values(), expected);
}

// A decimals text that is not a number is stored as no value at all rather than as 0.
void LoadTest::unloadOfDecimalsThatAreNoNumber() {
    ShownForm shown(RoundPipe());
    shown.find<QComboBox>("Комбо3")->setEditText("abc");
    QVERIFY(shown.form.close());
    QCOMPARE(shown.store.values().decimals, std::nullopt);
}

// Position 82 is one past the last index, 81, so no row is selected, density stays 0 and Метка10
// keeps its placeholder.
void LoadTest::positionOutsideTheListSelectsNothing() {
    settings::SettingsValues values = RoundPipe();
    values.alloyPosition = 82;
    ShownForm shown(values);
    QCOMPARE(shown.find<QListWidget>("Список1")->currentRow(), -1);
    QCOMPARE(shown.form.Density, 0.0);
    QCOMPARE(shown.find<QLabel>("Метка10")->text(), QString("Сплав . . ."));
}

QTEST_MAIN(LoadTest)
#include "load_test.moc"
