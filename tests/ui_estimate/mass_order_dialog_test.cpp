// "Подобрать по массе" offscreen: the count, the metres and the mass as the
// user types, the reason where there is none, and the Смета's row taking
// the order as one step that "Отменить" takes back.

#include "tests/support/modal_dialog.h"
#include "tests/support/typed_keys.h"
#include "ui/estimate/estimate_window.h"
#include "ui/estimate/mass_order_dialog.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

namespace {

using ui::estimate::ListColumn;

// Ø20×2 of 2,7 g/cm³ (the first alloy): 0,30536 kg a metre.
estimate::Position RoundPipe(std::string wall = "2") {
    // The dialog opens on this position, so its length of 1000 mm is what the pieceLength box must
    // show at first, and its count of 1 is what a Смета row keeps until an order replaces it.
    estimate::Position position;
    position.shape = calc::ShapeKind::Round;
    // The wall comes in as a parameter so that one test can pass "11", a wall thicker than half of
    // the 20 diameter, which leaves the pipe with no results and a reason instead.
    position.inputs = {"20", "", std::move(wall), "", "1000", "1"};
    // Alloy 0 gives the 2,7 g/cm³ of the comment above: 36π ≈ 113,1 mm² of section times 1000 mm
    // is 113,1 cm³, and at 2,7 g/cm³ that is 305,36 g, so 0,30536 kg a metre.
    position.alloy = 0;
    position.decimals = "2";
    position.name = "Стойка";
    return position;
}

// A stub link that lets an EstimateWindow be built without a calculator: it always offers the
// plain round pipe with an empty second part, and it ignores requests to show a position.
class NoCalculator : public ui::estimate::CalculatorLink {
public:
    ui::estimate::CalculatorPipe currentPipe() override { return {RoundPipe(), {}}; }
    void showInCalculator(const estimate::Position&) override {}
};

// The text of a result box or of the reason's label.
QString Shown(const QWidget& dialog, const char* name) {
    // Reading the generic "text" property serves both the result boxes and the reason's label,
    // whichever widget class each one is.
    return dialog.findChild<QWidget*>(name)->property("text").toString();
}

// Types into the dialog's boxes as a user does: the length replaced, the
// mass typed.
void Type(QWidget& dialog, const QString& mass, const QString& length) {
    // An empty length leaves the box alone, which the data rows use to mean "keep the pipe's 1000
    // mm".
    auto* lengthBox = dialog.findChild<QLineEdit*>("pieceLength");
    if (!length.isEmpty()) {
        // Selecting first makes the typed digits replace the 1000 rather than add to it.
        lengthBox->selectAll();
        TypeKeys(lengthBox, length);
    }
    // The mass is typed last, so the checks that follow see results for the final length and mass
    // together.
    TypeKeys(dialog.findChild<QLineEdit*>("wantedMass"), mass);
}

} // namespace

class MassOrderDialogTest : public QObject {
    Q_OBJECT

private slots:
    void typedMassGivesTheCountAndMetres_data();
    void typedMassGivesTheCountAndMetres();
    void pipeWithoutResultsSaysWhyAtOnce();
    void applyingToARowIsOneUndoStep();
};

// Each row gives what is typed and the four texts expected after it; a count is given exactly when
// an order exists, and a reason exactly when it does not.
void MassOrderDialogTest::typedMassGivesTheCountAndMetres_data() {
    QTest::addColumn<QString>("mass");
    QTest::addColumn<QString>("length"); // empty: the pipe's 1000 mm
    QTest::addColumn<QString>("pieces");
    QTest::addColumn<QString>("metres");
    QTest::addColumn<QString>("orderMass");
    QTest::addColumn<QString>("reason");
    // 10 kg / 0,30536 kg = 32,7: 33 pieces, never 32, which would be short.
    QTest::newRow("kilograms") << "10"
                               << ""
                               << "33"
                               << "33"
                               << "10,08"
                               << "";
    // 6000 mm pieces weigh 6 × 0,30536 = 1,83216 kg each, and 500 / 1,83216 = 272,9 rounds up to
    // 273 pieces; 273 × 6 m = 1638 m, and 1638 × 0,30536 = 500,18 kg.
    QTest::newRow("tonnes in 6 m pieces") << "0,5 т"
                                          << "6000"
                                          << "273"
                                          << "1638"
                                          << "500,18"
                                          << "";
    // Points are read as decimal commas: a 2,5 m piece weighs 0,7634 kg, 2,5 / 0,7634 = 3,27
    // rounds up to 4 pieces, 10 m and 3,05 kg.
    QTest::newRow("decimal points") << "2.5"
                                    << "2500.0"
                                    << "4"
                                    << "10"
                                    << "3,05"
                                    << "";
    QTest::newRow("not a number") << "много"
                                  << ""
                                  << ""
                                  << ""
                                  << ""
                                  << "Масса заказа «много» — не число";
    QTest::newRow("zero") << "0"
                          << ""
                          << ""
                          << ""
                          << ""
                          << "Масса заказа должна быть больше нуля: «0»";
    // A zero length makes one piece weigh nothing, so no count can be found.
    QTest::newRow("no length") << "10"
                               << "0"
                               << ""
                               << ""
                               << ""
                               << "Масса одной трубы равна нулю: число труб по массе не найти";
    // An empty mass shows neither results nor a reason.
    QTest::newRow("nothing typed yet") << ""
                                       << ""
                                       << ""
                                       << ""
                                       << ""
                                       << "";
}

// Shows the dialog, types the row's input, checks the four texts and the accept button, then
// presses Enter and checks whether an order was taken.
void MassOrderDialogTest::typedMassGivesTheCountAndMetres() {
    QFETCH(QString, mass);
    QFETCH(QString, length);
    QFETCH(QString, pieces);
    QFETCH(QString, metres);
    QFETCH(QString, orderMass);
    QFETCH(QString, reason);
    // The second argument is the accept button's caption; the window test below checks it as
    // "Применить к позиции".
    ui::estimate::MassOrderDialog dialog(RoundPipe(), "Добавить в смету");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.findChild<QLineEdit*>("pieceLength")->text(), QString("1000"));
    // Focus starts in the mass box, so the user can type the mass without clicking first.
    QCOMPARE(QApplication::focusWidget(), dialog.findChild<QLineEdit*>("wantedMass"));
    Type(dialog, mass, length);
    QCOMPARE(Shown(dialog, "pieces"), pieces);
    QCOMPARE(Shown(dialog, "totalMetres"), metres);
    QCOMPARE(Shown(dialog, "orderMass"), orderMass);
    QCOMPARE(Shown(dialog, "reason"), reason);
    auto* accept = dialog.findChild<QPushButton*>("acceptOrder");
    // The accept button is enabled only when a count is shown.
    QCOMPARE(accept->isEnabled(), !pieces.isEmpty());

    // Enter takes an order, and only where there is one.
    QTest::keyClick(dialog.findChild<QLineEdit*>("wantedMass"), Qt::Key_Return);
    // With no count, Enter leaves the result at Rejected; with a count, it accepts.
    QCOMPARE(dialog.result(), pieces.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
    if (!pieces.isEmpty()) {
        const estimate::Position& ordered = dialog.order().position;
        QCOMPARE(QString::fromStdString(ordered.input(calc::PipeInput::Count)), pieces);
        // The ordered length echoes what was typed with its point turned into a comma, so "2500.0"
        // comes back as "2500,0", and an untouched box gives back "1000".
        QCOMPARE(QString::fromStdString(ordered.input(calc::PipeInput::Length)),
                 length.isEmpty() ? QString("1000") : QString(length).replace('.', ','));
    }
}

// The dialog is never shown here: the reason must already be set by the constructor, and typing a
// valid mass must not replace it with results.
void MassOrderDialogTest::pipeWithoutResultsSaysWhyAtOnce() {
    ui::estimate::MassOrderDialog dialog(RoundPipe("11"), "Применить к позиции");
    QCOMPARE(Shown(dialog, "reason"), QString("Стенка больше половины диаметра"));
    Type(dialog, "10", "");
    QCOMPARE(Shown(dialog, "reason"), QString("Стенка больше половины диаметра"));
    QCOMPARE(Shown(dialog, "pieces"), QString());
    QVERIFY(!dialog.findChild<QPushButton*>("acceptOrder")->isEnabled());
}

// The current row takes the count and the length, keeping its name; one
// undo step brings the row back as it was.
void MassOrderDialogTest::applyingToARowIsOneUndoStep() {
    QTemporaryDir data;
    // Pointing XDG_CONFIG_HOME into the temporary directory keeps any settings the window writes
    // away from the user's own configuration.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(data.filePath("config")));
    NoCalculator calculator;
    // The estimate's file also lives in the temporary directory, which is removed when the test
    // ends.
    ui::estimate::EstimateWindow window(calculator, data.filePath("smeta.json"));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Two equal rows are added so the test can show that only the current row takes the order.
    window.addPosition(RoundPipe());
    window.addPosition(RoundPipe());
    // Row 0 is made current, and the order is applied to it.
    window.table().setCurrentIndex(window.model().index(0, static_cast<int>(ListColumn::Name)));
    // The list and the undo count are taken before the order so that the step and its undo can be
    // measured against them.
    const estimate::PositionList before = window.model().list();
    const int steps = window.undoStack().count();

    bool pictured = false;
    // The answer is set up before the shortcut opens the dialog; pictured records that the handler
    // really ran and that the screenshot was saved.
    AnswerModal([&pictured](QWidget* dialog) {
        QCOMPARE(dialog->objectName(), QString("massOrderDialog"));
        QCOMPARE(dialog->findChild<QPushButton*>("acceptOrder")->text(),
                 QString("Применить к позиции"));
        Type(*dialog, "0,5 т", "6000");
        // The directory is created first, because saving the picture into a missing directory
        // would fail.
        QDir().mkpath(SCREENSHOT_DIR);
        pictured = dialog->grab().save(SCREENSHOT_DIR "/mass_order_dialog_offscreen.png");
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    // Ctrl+Shift+M on the table opens "Подобрать по массе" for the current row.
    QTest::keyClick(&window.table(), Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(pictured);
    const auto cell = [&](int row, ListColumn column) {
        return window.model().index(row, static_cast<int>(column)).data().toString();
    };
    // The order gives 273 pieces of 6000 mm, the traced example above; the row keeps its name, row
    // 1 keeps its count and no row is added.
    QCOMPARE(cell(0, ListColumn::Count), QString("273"));
    QCOMPARE(cell(0, ListColumn::Length), QString("6000"));
    QCOMPARE(cell(0, ListColumn::Name), QString("Стойка"));
    QCOMPARE(cell(1, ListColumn::Count), QString("1"));
    QCOMPARE(window.model().list().size(), 2u);
    // The order adds exactly one undo step, named for the choice by mass.
    QCOMPARE(window.undoStack().count(), steps + 1);
    QCOMPARE(window.undoStack().undoText(), QString("подбор по массе"));

    window.undoStack().undo();
    // A single undo brings row 0 back whole, not just its count.
    QVERIFY(window.model().list().row(0) == before.row(0));
    QCOMPARE(cell(0, ListColumn::Count), QString("1"));

    // Cancelled, the dialog changes nothing.
    AnswerModal([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    // The action is found by its object name, so this cancelled run goes through the menu path
    // rather than the shortcut; the index stays at the count taken before, since the earlier order
    // was undone and nothing new was pushed.
    window.findChild<QAction*>("orderByMass")->trigger();
    QCOMPARE(window.undoStack().index(), steps);
}

QTEST_MAIN(MassOrderDialogTest)
#include "mass_order_dialog_test.moc"
