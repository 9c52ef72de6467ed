// Printing the pipe on screen: the sheet's one position is what the window
// shows, and the keys reach the actions from the text boxes and the list.

#include "estimate/list/position.h"
#include "form_fixture.h"
#include "tests/support/modal_dialog.h"

#include <QAction>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QTemporaryDir>

class PrintTest : public QObject {
    Q_OBJECT

private slots:
    void currentPositionHasTheWindowsDigits_data();
    void currentPositionHasTheWindowsDigits();
    void printKeyOpensThePreviewFromAnyControl_data();
    void printKeyOpensThePreviewFromAnyControl();
    void savePdfWritesTheChosenFile();
};

void PrintTest::currentPositionHasTheWindowsDigits_data() {
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("alloy");
    QTest::newRow("round") << 0 << 0;
    QTest::newRow("square") << 1 << 32;
    QTest::newRow("rectangular") << 2 << 14;
    QTest::newRow("given_area") << 3 << 52;
}

// The position taken from the window is evaluated again outside it. Its mass text, converted from
// UTF-8, must equal Текст8's, so the sheet prints the window's digits. The lateral area is
// compared only for shapes other than 3.
void PrintTest::currentPositionHasTheWindowsDigits() {
    QFETCH(int, shape);
    QFETCH(int, alloy);
    settings::SettingsValues values;
    values.alloyPosition = static_cast<std::int16_t>(alloy);
    values.shapeKind = static_cast<std::uint8_t>(shape);
    values.inputTexts = {"60", "40", "3", "4", "6000", "5"};
    values.decimals = 3.0;
    ShownForm shown(values);

    const estimate::Position position = shown.form.Snapshot().position;
    QCOMPARE(position.alloy, static_cast<std::size_t>(alloy));
    const estimate::PositionValues evaluated = estimate::EvaluatePosition(position);
    QVERIFY(evaluated.valid());
    QCOMPARE(encoding::FromUtf8(evaluated.massText), shown.form.Текст8->text());
    if (shape != 3)
        QCOMPARE(encoding::FromUtf8(evaluated.lateralAreaText), shown.form.Текст1->text());
}

// Each row names the control that has the focus when Ctrl+P is pressed: an input box, a result
// box, the list and the decimals box.
void PrintTest::printKeyOpensThePreviewFromAnyControl_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("wall_box") << QStringLiteral("Текст4");
    QTest::newRow("mass_box") << QStringLiteral("Текст8");
    QTest::newRow("alloy_list") << QStringLiteral("Список1");
    QTest::newRow("decimals") << QStringLiteral("Комбо3");
}

void PrintTest::printKeyOpensThePreviewFromAnyControl() {
    QFETCH(QString, control);
    ShownForm shown(RoundPipe());
    QVERIFY(shown.active);
    QWidget* focus = shown.find(control.toUtf8());
    focus->setFocus();
    // Focus changes can arrive through the event loop, so QTRY_COMPARE waits until the chosen
    // control really has the focus.
    QTRY_COMPARE(QApplication::focusWidget(), focus);

    QString opened;
    // The handler given to AnswerModal records the title if the dialog is a print preview, then
    // rejects the dialog so the test can go on.
    AnswerModal([&](QWidget* dialog) {
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(dialog))
            opened = preview->windowTitle();
        qobject_cast<QDialog*>(dialog)->reject();
    });
    QTest::keyClick(focus, Qt::Key_P, Qt::ControlModifier);
    QVERIFY2(opened.startsWith("Расчётный лист"), qPrintable(opened));
}

// ChooseFile sets the path to be chosen before Ctrl+Shift+P runs. The written file must begin with
// the PDF header "%PDF-". QTemporaryDir removes the folder when it goes out of scope.
void PrintTest::savePdfWritesTheChosenFile() {
    ShownForm shown(RoundPipe());
    QTemporaryDir folder;
    const QString file = folder.filePath("труба.pdf");
    ChooseFile(file);
    QTest::keyClick(shown.form.Текст2, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QFile pdf(file);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");
}

QTEST_MAIN(PrintTest)
#include "print_test.moc"
