// The calculator window's menu for the list: the context menus, the
// shortcuts from every control, the snapshot the list takes, the copy of a
// calculation, and a row brought back into the window.

#include "form_fixture.h"
#include "tests/support/modal_dialog.h"
#include "tests/support/read_only_place.h"
#include "tests/support/typed_keys.h"
#include "ui/main/form1_menu.h"
#include "ui/toolkit/image_control.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using ui::estimate::ListColumn;

// The six items in the order each context menu lists them once separators are dropped; the result
// boxes end their longer menus with the same six.
const QStringList MenuTexts = {"Добавить в смету", "Подобрать по массе…",
                               "Смета…",           "Копировать расчёт",
                               "Печать расчёта…",  "Сохранить расчёт в PDF…"};

// The calculator form owns the estimate menu as a child object, and its window() gives the list
// window whose model every test below reads.
ui::main::EstimateMenu& Menu(const ShownForm& shown) {
    return *shown.form.findChild<ui::main::EstimateMenu*>();
}

// The texts of the menu that a right click on the control opens.
QStringList ContextMenuTexts(QWidget* control) {
    QStringList texts;
    // The timer is armed before the event is sent, so its callback runs once the popup is open; it
    // records the item texts and closes the menu. If no popup is active, the list stays empty and
    // the comparisons fail.
    QTimer::singleShot(0, [&texts] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (const QAction* action : menu->actions())
            if (!action->isSeparator())
                texts << action->text();
        menu->close();
    });
    // Both points lie two pixels inside the control, so the event is aimed at the control itself
    // and the global point is where the menu opens.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                            control->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(control, &event);
    return texts;
}

QString Notice(const ShownForm& shown) {
    const auto* notice = shown.find<QLabel>("estimateNotice");
    // Empty when the label is missing or hidden, so comparing with QString() means that no notice
    // is shown.
    return notice && notice->isVisible() ? notice->text() : QString();
}

QString Cell(ui::main::EstimateMenu& menu, int row, ListColumn column) {
    // The display text of one cell of the list window's model, with the ListColumn value cast to
    // the model's column index.
    return menu.window().model().index(row, static_cast<int>(column)).data().toString();
}

// A square pipe 40 × 2, R 3, 6000 mm, ten pieces, the fifth alloy, three decimals.
settings::SettingsValues SquarePipe() {
    // Only these fields differ from the defaults; index 1 of the six inputs is empty because a
    // square has one side, and the rectangular case below fills it with "25".
    settings::SettingsValues values;
    values.alloyPosition = 4;
    values.shapeKind = 1;
    values.inputTexts = {"40", "", "2", "3", "6000", "10"};
    values.decimals = 3.0;
    return values;
}

} // namespace

class EstimateMenuTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void contextMenus_data();
    void contextMenus();
    void shortcutsWorkFromEveryControl_data();
    void shortcutsWorkFromEveryControl();
    void addedRowShowsTheWindowsDigits_data();
    void addedRowShowsTheWindowsDigits();
    void emptyResultsAddNothingAndSayWhy();
    void orderByMassAddsTheCountFound();
    void copyGivesTextAndSpreadsheetCells();
    void rowComesBackIntoTheWindow();
    void rowComesBackIntoAClosedWindow();
    void failedSaveIsShownWhereTheUserIs();

private:
    // Lives as long as the test object, so the data and config folders set in initTestCase stay in
    // place through every test function.
    QTemporaryDir home_;
};

void EstimateMenuTest::initTestCase() {
    // The list and its window's layout go to folders of this test's own.
    qputenv("XDG_DATA_HOME", QFile::encodeName(home_.filePath("data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.filePath("config")));
}

void EstimateMenuTest::init() {
    // Runs before each test function: with the list file gone, each test starts from an empty
    // list, which the expected sizes of 1 and 0 rely on.
    QFile::remove(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                  "/smeta.json");
}

void EstimateMenuTest::contextMenus_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("texts");
    for (const char* control : {"Форма1", "Рисунок1", "Рисунок(2)", "Рамка1", "Метка2", "Метка10"})
        QTest::newRow(control) << control << MenuTexts;
    // The result boxes keep their own editing menu and gain the same items.
    for (const char* box : {"Текст1", "Текст8"})
        QTest::newRow(box) << box << MenuTexts;
}

void EstimateMenuTest::contextMenus() {
    QFETCH(QString, control);
    QFETCH(QStringList, texts);
    ShownForm shown(RoundPipe());
    // The form itself is not among its own children, so it is taken directly instead of by name.
    QWidget* target = control == "Форма1" ? &shown.form : shown.find(control.toUtf8());
    QVERIFY(target);
    const QStringList shownTexts = ContextMenuTexts(target);
    // For a result box only the tail is compared, and the menu must be longer than the six items,
    // so the box's own editing items stay ahead of them.
    if (control.startsWith("Текст")) {
        QVERIFY2(shownTexts.size() > texts.size(), qPrintable(shownTexts.join(" | ")));
        QCOMPARE(shownTexts.mid(shownTexts.size() - texts.size()), texts);
    } else {
        QCOMPARE(shownTexts, texts);
    }
}

void EstimateMenuTest::shortcutsWorkFromEveryControl_data() {
    QTest::addColumn<QString>("control");
    for (const char* control : {"Текст2", "Текст4", "Текст7", "Текст8", "Комбо3", "Список1"})
        QTest::newRow(control) << control;
}

void EstimateMenuTest::shortcutsWorkFromEveryControl() {
    QFETCH(QString, control);
    ShownForm shown(RoundPipe());
    // Key clicks only reach the shortcuts while the form is the active window.
    QVERIFY(shown.active);
    QWidget* focus = shown.find(control.toUtf8());
    focus->setFocus();
    auto* box = qobject_cast<QLineEdit*>(focus);
    const QString text = box ? box->text() : QString();

    // The list starts empty after init, so Ctrl+D from any control leaves exactly one row.
    QTest::keyClick(focus, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(Menu(shown).window().model().list().size(), 1u);
    // Cleared first so that the HTML check proves this copy put the data there.
    QApplication::clipboard()->clear();
    QTest::keyClick(focus, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(QApplication::clipboard()->mimeData()->hasHtml());
    // The box's text must stay as it was: the shortcut acts on the menu, not on the focused box's
    // contents.
    if (box)
        QCOMPARE(box->text(), text);
    QTest::keyClick(focus, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(Menu(shown).window().isVisible());
    Menu(shown).window().close();
    // Waiting until the form is active again matters, since the next shortcut only reaches the
    // form's actions from its active window.
    QTRY_VERIFY(shown.form.isActiveWindow());
    QString opened;
    // Registered before the key so that it answers the dialog the key opens; it records the
    // dialog's name and rejects it, so nothing is added.
    AnswerModal([&opened](QWidget* dialog) {
        opened = dialog->objectName();
        qobject_cast<QDialog*>(dialog)->reject();
    });
    QTest::keyClick(focus, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(opened, QString("massOrderDialog"));
    if (box)
        QCOMPARE(box->text(), text);
}

void EstimateMenuTest::addedRowShowsTheWindowsDigits_data() {
    QTest::addColumn<int>("shape");
    QTest::addColumn<QString>("section");
    // The round section ignores the second input "25" and the radius "3"; the rectangular one uses
    // 40, 25, 2 and R3; for a given area the first input is read as the area in mm².
    QTest::newRow("round") << 0 << "Ø40×2";
    QTest::newRow("square") << 1 << "□40×2 R3";
    QTest::newRow("rectangular") << 2 << "▭40×25×2 R3";
    QTest::newRow("given area") << 3 << "F 40 мм²";
}

void EstimateMenuTest::addedRowShowsTheWindowsDigits() {
    QFETCH(int, shape);
    QFETCH(QString, section);
    settings::SettingsValues values = SquarePipe();
    // The shape is set after SquarePipe's own, and index 1 gets the second side so that the
    // rectangular case has all its inputs.
    values.shapeKind = static_cast<std::uint8_t>(shape);
    values.inputTexts[1] = "25";
    ShownForm shown(values);
    // A mass must be computed, otherwise adding is refused, as the next test shows.
    QVERIFY(!shown.find<QLineEdit>("Текст8")->text().isEmpty());

    shown.form.findChild<QAction*>("addToEstimate")->trigger();
    ui::main::EstimateMenu& menu = Menu(shown);
    QCOMPARE(menu.window().model().list().size(), 1u);
    QCOMPARE(Cell(menu, 0, ListColumn::Section), section);
    // The row takes the window's displayed digits (three decimals here), so the list shows the
    // same mass as the window.
    QCOMPARE(Cell(menu, 0, ListColumn::Mass), shown.find<QLineEdit>("Текст8")->text());
    // A given-area section has no lateral area, so the row keeps an empty text; the other shapes
    // carry Текст1 as shown.
    QCOMPARE(QString::fromStdString(menu.window().model().list().values(0).lateralAreaText),
             shape == 3 ? QString() : shown.find<QLineEdit>("Текст1")->text());
    QCOMPARE(Cell(menu, 0, ListColumn::Alloy),
             shown.find<QListWidget>("Список1")->currentItem()->text());
    QCOMPARE(Notice(shown), QString("Добавлено в смету: позиция 1"));
    // Adding does not pull the list window over the calculator.
    QVERIFY(!menu.window().isVisible());
}

void EstimateMenuTest::emptyResultsAddNothingAndSayWhy() {
    settings::SettingsValues values = SquarePipe();
    values.inputTexts[2] = "25"; // the wall is thicker than half the side
    ShownForm shown(values);
    // With a side of 40, half is 20, so a wall of 25 leaves the mass box empty.
    QVERIFY(shown.find<QLineEdit>("Текст8")->text().isEmpty());
    shown.form.findChild<QAction*>("addToEstimate")->trigger();
    QCOMPARE(Notice(shown), QString("Не добавлено в смету: Стенка больше половины стороны"));
    QCOMPARE(Menu(shown).window().model().list().size(), 0u);
    // The refusal is only a notice: no modal dialog opens.
    QVERIFY(QApplication::activeModalWidget() == nullptr);

    shown.form.findChild<QAction*>("copyCalculation")->trigger();
    QCOMPARE(Notice(shown), QString("Нечего копировать: Стенка больше половины стороны"));

    // Ordering by mass refuses too, without opening its dialog, giving the same reason after its
    // own prefix.
    shown.form.findChild<QAction*>("orderByMass")->trigger();
    QCOMPARE(Notice(shown), QString("Подобрать по массе нельзя: Стенка больше половины стороны"));
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

// Half a tonne of the window's Ø20×2 in 6 m pieces: the list gets the
// window's pipe with the length given and the count found, and the notice
// of an addition; the window keeps its own length and count.
void EstimateMenuTest::orderByMassAddsTheCountFound() {
    ShownForm shown(RoundPipe());
    // One 6000 mm piece of Ø20×2 of the first alloy weighs π × 18 × 2 × 6000 × 2,7 / 10⁶ ≈ 1,832
    // kg, so 500 / 1,832 ≈ 272,9 is rounded up to 273 pieces; 273 × 1,832 gives the 500,18 kg in
    // the row and 273 × 6 m the 1638 metres.
    AnswerModal([](QWidget* dialog) {
        auto* length = dialog->findChild<QLineEdit*>("pieceLength");
        // The dialog opens with the window's own length of 1000, which is selected and typed over.
        QCOMPARE(length->text(), QString("1000"));
        length->selectAll();
        QTest::keyClicks(length, "6000");
        TypeKeys(dialog->findChild<QLineEdit*>("wantedMass"), "0,5 т");
        QCOMPARE(dialog->findChild<QLineEdit*>("pieces")->text(), QString("273"));
        QCOMPARE(dialog->findChild<QLineEdit*>("totalMetres")->text(), QString("1638"));
        dialog->findChild<QPushButton*>("acceptOrder")->click();
    });
    shown.form.findChild<QAction*>("orderByMass")->trigger();
    ui::main::EstimateMenu& menu = Menu(shown);
    QCOMPARE(menu.window().model().list().size(), 1u);
    // The row takes the dialog's count and length, not the window's 1 and 1000.
    QCOMPARE(Cell(menu, 0, ListColumn::Count), QString("273"));
    QCOMPARE(Cell(menu, 0, ListColumn::Length), QString("6000"));
    QCOMPARE(Cell(menu, 0, ListColumn::Mass), QString("500,18"));
    QCOMPARE(Notice(shown), QString("Добавлено в смету: позиция 1"));
    QCOMPARE(shown.find<QLineEdit>("Текст6")->text(), QString("1000"));
    QCOMPARE(shown.find<QLineEdit>("Текст7")->text(), QString("1"));
}

// The list window is not open: the calculator window says that the row is
// not kept, and closing it offers to save the rows elsewhere.
void EstimateMenuTest::failedSaveIsShownWhereTheUserIs() {
    ShownForm shown(RoundPipe());
    ui::main::EstimateMenu& menu = Menu(shown);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // The list folder must exist so that ReadOnlyPlaces can make it read-only; make returns a
    // reason when it cannot, and the test is then skipped.
    QVERIFY(QDir().mkpath(folder));
    QTemporaryDir elsewhere;
    const QString other = elsewhere.filePath("другая.json");
    {
        ReadOnlyPlaces places;
        if (const QString why = places.make(folder); !why.isEmpty())
            QSKIP(qPrintable(why));
        // The window's writer thread, made after the places, sees them as
        // the test does (for root they are mounts of this thread's own).
        menu.window();
        shown.form.findChild<QAction*>("addToEstimate")->trigger();
        // The list is written in the background: the failure comes a moment later.
        QTRY_VERIFY2(Notice(shown).startsWith("Добавлено в смету: позиция 1, но не сохранено: "
                                              "Не удалось записать файл "),
                     qPrintable(Notice(shown)));
        // Besides the notice, a warning box named unsavedWarning shows the same write error on the
        // form.
        auto* warning = shown.form.findChild<QMessageBox*>("unsavedWarning");
        QVERIFY(warning && warning->isVisible());
        QVERIFY2(warning->text().startsWith("Смета не сохранена: Не удалось записать файл "),
                 qPrintable(warning->text()));
        // Closed so that the form is free for the question that closing it asks.
        warning->close();

        // Answers the question asked on closing the form: a file in the other temporary folder is
        // chosen and Save is clicked, so the rows are written there instead.
        AnswerModal([other](QWidget* dialog) {
            QCOMPARE(dialog->objectName(), QString("unsavedQuestion"));
            ChooseFile(other);
            static_cast<QMessageBox*>(dialog)->button(QMessageBox::Save)->click();
        });
        // close returns true only when closing went ahead after the save.
        QVERIFY(shown.form.close());
    }
    QFile saved(other);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The chosen file holds the round pipe's row, found by its size of 20.
    QVERIFY(saved.readAll().contains("\"size\": \"20\""));
}

// The dimensions under the window's captions; the rest under the list's
// titles, the lateral area in m² (the window's mm² digits, moved).
void EstimateMenuTest::copyGivesTextAndSpreadsheetCells() {
    ShownForm shown(SquarePipe());
    shown.form.findChild<QAction*>("copyCalculation")->trigger();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // The window shows the lateral area in mm² with SquarePipe's three decimals; the copy moves
    // the comma six places to m², so 9290973,355 becomes 9,290973355 with no digit lost.
    QCOMPARE(shown.find<QLineEdit>("Текст1")->text(), QString("9290973,355"));
    const QString mass = shown.find<QLineEdit>("Текст8")->text();
    const QString alloy = shown.find<QListWidget>("Список1")->currentItem()->text();
    // One line per field, a tab between caption and value, and a newline after the last.
    QCOMPARE(data->text(), QString("Сечение\t□40×2 R3\n"
                                   "Сторона, мм\t40\n"
                                   "Стенка, мм\t2\n"
                                   "Радиус, мм\t3\n"
                                   "Длина, мм\t6000\n"
                                   "Кол-во, шт\t10\n"
                                   "Сплав\t%1\n"
                                   "Плотность, г/см³ (ГОСТ 4784-97)\t2,71\n"
                                   "S бок, м²\t9,290973355\n"
                                   "Масса, кг\t%2\n")
                               .arg(alloy, mass));
    QVERIFY(data->html().contains(">Масса, кг</th>"));
    // The mass cell carries the shown text, the same text in sdval, and in x:num the digits with
    // the comma turned into a point.
    QVERIFY(data->html().contains(QString(R"(<td sdval="%1" sdnum="1049;" x:num="%2">%1</td>)")
                                      .arg(mass, QString(mass).replace(',', '.'))));
    QCOMPARE(Notice(shown), QString("Расчёт скопирован"));
}

void EstimateMenuTest::rowComesBackIntoTheWindow() {
    ShownForm shown(RoundPipe());
    ui::main::EstimateMenu& menu = Menu(shown);
    shown.form.findChild<QAction*>("addToEstimate")->trigger();
    ShownForm other(SquarePipe());
    Menu(other).window(); // another window's list is the same file, read at its start
    // The square's position comes from the second form's snapshot and becomes row 2 of the first
    // window's list, with the mass the second window shows.
    estimate::Position square = other.form.Snapshot().position;
    const QString squareMass = other.find<QLineEdit>("Текст8")->text();
    menu.window().addPosition(square);

    // Index (1, 1) selects the second row, the square, for the action to bring back.
    menu.window().table().setCurrentIndex(menu.window().model().index(1, 1));
    menu.window().findChild<QAction*>("toCalculator")->trigger();
    // Bringing the row back switches the round window to the square: shape 1 with its picture
    // bordered, radius 3, the fifth alloy (row 4) and the square's mass.
    QCOMPARE(shown.form.ShapeKind, 1);
    QVERIFY(shown.find<ui::toolkit::ImageControl>("Рисунок(1)")->hasBorder());
    QCOMPARE(shown.find<QLineEdit>("Текст5")->text(), QString("3"));
    QCOMPARE(shown.find<QListWidget>("Список1")->currentRow(), 4);
    QCOMPARE(shown.find<QLineEdit>("Текст8")->text(), squareMass);
    // The radius box must be shown after the change of shape.
    QVERIFY(shown.find("Текст5")->isVisible());
}

void EstimateMenuTest::rowComesBackIntoAClosedWindow() {
    ShownForm shown(SquarePipe());
    ui::main::EstimateMenu& menu = Menu(shown);
    shown.form.findChild<QAction*>("addToEstimate")->trigger();
    // The list window is shown before the form closes, so it stays open to act on.
    menu.window().show();
    shown.form.close();
    QVERIFY(!shown.form.isVisible());
    menu.window().table().setCurrentIndex(menu.window().model().index(0, 1));
    menu.window().findChild<QAction*>("toCalculator")->trigger();
    // Bringing a row back to a closed form shows the form again, filled with that row's mass.
    QVERIFY(shown.form.isVisible());
    QCOMPARE(shown.find<QLineEdit>("Текст8")->text(), Cell(menu, 0, ListColumn::Mass));
}

QTEST_MAIN(EstimateMenuTest)
#include "estimate_menu_test.moc"
