// The keystroke filters of the eight text boxes, fed with real key presses.

#include "form_fixture.h"
#include "tests/support/typed_keys.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>

namespace {

// Boxes that take a decimal comma; a typed point is turned into a comma in them.
const QStringList DimensionBoxes = {"Текст2", "Текст3", "Текст4", "Текст5"};
// Length and count take digits only, so both separators are refused here.
const QStringList WholeNumberBoxes = {"Текст6", "Текст7"};
// Result boxes refuse every typed character, though keys that type nothing still edit them.
const QStringList ResultBoxes = {"Текст1", "Текст8"};
const QStringList AllBoxes = DimensionBoxes + WholeNumberBoxes + ResultBoxes;

// A rectangular pipe shows all eight boxes.
settings::SettingsValues AllBoxesShown() {
    settings::SettingsValues values;
    values.shapeKind = 2;
    return values;
}

// Sets the text (empty by default) and gives the box the focus, so the key clicks that follow go
// to it.
QLineEdit* EmptyBox(const ShownForm& shown, const QString& name, const QString& text = {}) {
    auto* box = shown.find<QLineEdit>(name.toUtf8());
    box->setText(text);
    box->setFocus();
    return box;
}

} // namespace

class KeysTest : public QObject {
    Q_OBJECT

private slots:
    void typedText_data();
    void typedText();
    void typedPointGivesTheMassOfTheComma();
    void keypadDecimalKey_data();
    void keypadDecimalKey();
    void backspacePassesEverywhere();
    void controlCharactersAreRefused();
    void refusedCharacterKeepsTheSelection();
    void keysThatTypeNothingAreNotFiltered();
    void pasteFromTheContextMenuIsNotFiltered();
    void decimalsBoxIsNotFiltered();
};

void KeysTest::typedText_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    for (const QString& box : DimensionBoxes) {
        QTest::addRow("%s: digits, 0 first", qPrintable(box)) << box << "0123456789"
                                                              << "0123456789";
        // Commas are limited neither in count nor in place: ",5,," stays as typed.
        QTest::addRow("%s: commas anywhere", qPrintable(box)) << box << ",5,,"
                                                              << ",5,,";
        // Each refused character is dropped on its own while the point becomes a comma, so "-1.5
        // eЖF" shows "1,5".
        QTest::addRow("%s: minus, blank, letters; point as comma", qPrintable(box))
            << box << "-1.5 eЖF"
            << "1,5";
    }
    for (const QString& box : WholeNumberBoxes) {
        QTest::addRow("%s: digits, 0 first", qPrintable(box)) << box << "0123456789"
                                                              << "0123456789";
        // Both separators are dropped and the digits around them kept: "1,5.0" shows "150".
        QTest::addRow("%s: comma and point", qPrintable(box)) << box << "1,5.0"
                                                              << "150";
        QTest::addRow("%s: minus, blank, letters", qPrintable(box)) << box << "-2 xЫ"
                                                                    << "2";
    }
    // Nothing typed is kept, digits included.
    for (const QString& box : ResultBoxes)
        QTest::addRow("%s: nothing", qPrintable(box)) << box << "09,.-a"
                                                      << "";
}

void KeysTest::typedText() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    ShownForm form(AllBoxesShown());
    QVERIFY(form.active);
    QLineEdit* target = EmptyBox(form, box);
    TypeKeys(target, typed);
    QCOMPARE(target->text(), shown);
}

// "113.1" once read 1131 without a sign: the mass must be that of 113,1.
void KeysTest::typedPointGivesTheMassOfTheComma() {
    ShownForm form(RoundPipe());
    QVERIFY(form.active);
    QLineEdit* diameter = EmptyBox(form, "Текст2");
    QTest::keyClicks(diameter, "113.1");
    QCOMPARE(diameter->text(), QString("113,1"));
    const QString typedMass = form.find<QLineEdit>("Текст8")->text();

    // Clearing first matters: setting the same "113,1" again would not change the text, and the
    // mass would not be worked out anew from the set text.
    diameter->setText("");
    diameter->setText("113,1");
    QCOMPARE(form.find<QLineEdit>("Текст8")->text(), typedMass);
    QCOMPARE(typedMass, QString("1,88")); // π × 111,1 × 2 × 1000 × 2,7 / 10⁶
}

// The keypad's decimal key types a point, or a comma under some layouts;
// either is the comma in a dimension and nothing in the length or count.
void KeysTest::keypadDecimalKey_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("shown");
    // Each key is sent with the keypad modifier, as the keypad's decimal key would be.
    for (const int key : {int(Qt::Key_Period), int(Qt::Key_Comma)}) {
        const char* typed = key == Qt::Key_Period ? "point" : "comma";
        QTest::addRow("Текст4, %s", typed) << "Текст4" << key << "2,5";
        QTest::addRow("Текст6, %s", typed) << "Текст6" << key << "25";
        QTest::addRow("Текст7, %s", typed) << "Текст7" << key << "25";
    }
}

void KeysTest::keypadDecimalKey() {
    QFETCH(QString, box);
    QFETCH(int, key);
    QFETCH(QString, shown);
    ShownForm form(AllBoxesShown());
    QVERIFY(form.active);
    // Starting from "2", the separator and a keypad 5 give "2,5" in a dimension and "25" where the
    // separator is refused.
    QLineEdit* target = EmptyBox(form, box, "2");
    QTest::keyClick(target, static_cast<Qt::Key>(key), Qt::KeypadModifier);
    QTest::keyClick(target, Qt::Key_5, Qt::KeypadModifier);
    QCOMPARE(target->text(), shown);
}

void KeysTest::backspacePassesEverywhere() {
    ShownForm form(AllBoxesShown());
    for (const QString& name : AllBoxes) {
        // "123" loses one character to Backspace and one to Ctrl+H in every box, the result boxes
        // included, since deleting passes where typing does not.
        QLineEdit* box = EmptyBox(form, name, "123");
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QString("12"));
        // Ctrl+H types backspace too.
        QTest::keyClick(box, Qt::Key_H, Qt::ControlModifier);
        QCOMPARE(box->text(), QString("1"));
    }
}

void KeysTest::controlCharactersAreRefused() {
    // The clipboard is set before any box is touched, so a cut would overwrite "99" and a paste
    // would show in the box.
    QApplication::clipboard()->setText("99");
    ShownForm form(AllBoxesShown());
    for (const QString& name : {QString("Текст2"), QString("Текст7"), QString("Текст1")}) {
        QLineEdit* box = EmptyBox(form, name, "12");
        box->selectAll();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClick(box, Qt::Key_Escape);
        // The text stays "12" and the clipboard "99": paste, cut, undo, Return and Escape each
        // left the box as it was.
        QCOMPARE(box->text(), QString("12"));
        QCOMPARE(QApplication::clipboard()->text(), QString("99"));
    }
}

void KeysTest::refusedCharacterKeepsTheSelection() {
    ShownForm form(AllBoxesShown());
    QLineEdit* box = EmptyBox(form, "Текст6", "1234");
    // Selects one character after the first, two long: "23".
    box->setSelection(1, 2);
    QTest::keyClick(box, Qt::Key_Comma);
    QCOMPARE(box->text(), QString("1234"));
    QCOMPARE(box->selectedText(), QString("23"));
}

void KeysTest::keysThatTypeNothingAreNotFiltered() {
    ShownForm form(AllBoxesShown());
    QLineEdit* box = EmptyBox(form, "Текст8", "123");
    // Home, then Delete turns "123" into "23"; Right steps past the 2 and Delete removes the 3,
    // leaving "2".
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClick(box, Qt::Key_Right);
    QTest::keyClick(box, Qt::Key_Delete);
    QCOMPARE(box->text(), QString("2"));
}

void KeysTest::pasteFromTheContextMenuIsNotFiltered() {
    QApplication::clipboard()->setText("1a.5");
    ShownForm form(AllBoxesShown());
    QLineEdit* box = EmptyBox(form, "Текст7");
    // createStandardContextMenu gives a menu the caller owns, so unique_ptr deletes it at the end
    // of the test.
    const std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
    QAction* paste = nullptr;
    // The paste item is found by its text, which starts with "&Paste".
    for (QAction* action : menu->actions())
        if (action->text().startsWith("&Paste"))
            paste = action;
    QVERIFY(paste && paste->isEnabled());
    paste->trigger();
    // Pasting goes around the key filter, so the letter and the point stay in a box that would
    // refuse them when typed.
    QCOMPARE(box->text(), QString("1a.5"));
}

void KeysTest::decimalsBoxIsNotFiltered() {
    ShownForm form(AllBoxesShown());
    auto* decimals = form.find<QWidget>("Комбо3");
    decimals->setFocus();
    // The combo box's own line edit, which receives the keys typed into the combo box.
    auto* field = decimals->findChild<QLineEdit*>();
    field->clear();
    QTest::keyClicks(decimals, "2,a");
    QCOMPARE(field->text(), QString("2,a"));
}

QTEST_MAIN(KeysTest)
#include "keys_test.moc"
