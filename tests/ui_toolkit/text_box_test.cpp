// The text box's change event and its key-press hook, driven by real key
// events as QTest sends them.

#include "ui/toolkit/text_box.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>
#include <optional>

using ui::toolkit::TextBox;

class TextBoxTest : public QObject {
    Q_OBJECT

private slots:
    void changeEventIsNestedInSetText();
    void settingTheSameTextRaisesNothing();
    void typingRaisesTheChangeEvent();
    void textOfAnyLength();

    void hookSeesTheTypedCharacterCode_data();
    void hookSeesTheTypedCharacterCode();
    void keysThatTypeNothingBypassTheHook_data();
    void keysThatTypeNothingBypassTheHook();
    void cancelledCharacterLeavesTextAndSelection();
    void replacedCharacterIsTypedInstead();
    void passedBackspaceDeletesWhicheverKeyTypedIt_data();
    void passedBackspaceDeletesWhicheverKeyTypedIt();
    void controlShortcutsCancelledByTheHookDoNothing();
    void inputMethodCommitPassesTheHookCharacterByCharacter();
    void pasteFromTheContextMenuIsNotHooked();
};

void TextBoxTest::changeEventIsNestedInSetText() {
    TextBox box;
    box.setText("a");
    QStringList seen;
    connect(&box, &QLineEdit::textChanged, &box, [&](const QString& text) { seen << text; });
    box.setText("b");
    // Seen before setText returned: the handler ran inside it.
    QCOMPARE(seen, QStringList{"b"});
}

void TextBoxTest::settingTheSameTextRaisesNothing() {
    TextBox box;
    // Setting "12,5" again raises nothing; going from "12,5" to "" raises one event, and the
    // second "" raises none, which gives the count of 1.
    box.setText("12,5");
    int changes = 0;
    connect(&box, &QLineEdit::textChanged, &box, [&] { ++changes; });
    box.setText("12,5");
    QCOMPARE(changes, 0);
    box.setText("");
    box.setText("");
    QCOMPARE(changes, 1);
}

void TextBoxTest::typingRaisesTheChangeEvent() {
    TextBox box;
    int changes = 0;
    connect(&box, &QLineEdit::textChanged, &box, [&] { ++changes; });
    // One key event per character, each changing the text once, gives 2.
    QTest::keyClicks(&box, "42");
    QCOMPARE(box.text(), QString("42"));
    QCOMPARE(changes, 2);
}

void TextBoxTest::textOfAnyLength() {
    TextBox box;
    const QString longText(100000, u'7');
    box.setText(longText);
    QCOMPARE(box.text(), longText);
    // Moves the cursor to the end without selecting, so the typed 1 is appended and the length
    // grows by exactly one.
    box.end(false);
    QTest::keyClick(&box, Qt::Key_1);
    QCOMPARE(box.text().size(), longText.size() + 1);
}

void TextBoxTest::hookSeesTheTypedCharacterCode_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("code");

    // The code is the character typed; keys without one give their control code: Backspace 8, both
    // Enter keys 13, Escape 27, and Ctrl with a letter gives that letter's place in the alphabet
    // (C 3, V 22, X 24, H 8, and Z 26 even with Shift).
    QTest::newRow("digit") << int(Qt::Key_7) << Qt::KeyboardModifiers() << int('7');
    QTest::newRow("comma") << int(Qt::Key_Comma) << Qt::KeyboardModifiers() << int(',');
    QTest::newRow("point") << int(Qt::Key_Period) << Qt::KeyboardModifiers() << int('.');
    QTest::newRow("minus") << int(Qt::Key_Minus) << Qt::KeyboardModifiers() << int('-');
    QTest::newRow("blank") << int(Qt::Key_Space) << Qt::KeyboardModifiers() << int(' ');
    QTest::newRow("keypad digit") << int(Qt::Key_3) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                  << int('3');
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << Qt::KeyboardModifiers() << 8;
    QTest::newRow("enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << 13;
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers() << 13;
    QTest::newRow("escape") << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << 27;
    QTest::newRow("ctrl+c") << int(Qt::Key_C) << Qt::KeyboardModifiers(Qt::ControlModifier) << 3;
    QTest::newRow("ctrl+v") << int(Qt::Key_V) << Qt::KeyboardModifiers(Qt::ControlModifier) << 22;
    QTest::newRow("ctrl+x") << int(Qt::Key_X) << Qt::KeyboardModifiers(Qt::ControlModifier) << 24;
    QTest::newRow("ctrl+h") << int(Qt::Key_H) << Qt::KeyboardModifiers(Qt::ControlModifier) << 8;
    QTest::newRow("ctrl+shift+z") << int(Qt::Key_Z)
                                  << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)
                                  << 26;
}

void TextBoxTest::hookSeesTheTypedCharacterCode() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, code);

    TextBox box;
    std::optional<int> seen;
    // The hook passes every character through unchanged; the optional tells a hook never called
    // from one called with code 0.
    box.setKeyHook([&](char16_t typed) {
        seen = typed;
        return typed;
    });
    QTest::keyClick(&box, static_cast<Qt::Key>(key), modifiers);
    QCOMPARE(seen, std::optional<int>(code));
}

void TextBoxTest::keysThatTypeNothingBypassTheHook_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("textAfter");

    // The box holds "12" with the cursor between the digits.
    QTest::newRow("delete") << int(Qt::Key_Delete) << Qt::KeyboardModifiers() << "1";
    QTest::newRow("left") << int(Qt::Key_Left) << Qt::KeyboardModifiers() << "12";
    QTest::newRow("home") << int(Qt::Key_Home) << Qt::KeyboardModifiers() << "12";
    QTest::newRow("end") << int(Qt::Key_End) << Qt::KeyboardModifiers() << "12";
    QTest::newRow("function key") << int(Qt::Key_F2) << Qt::KeyboardModifiers() << "12";
    QTest::newRow("shift alone") << int(Qt::Key_Shift) << Qt::KeyboardModifiers() << "12";
}

void TextBoxTest::keysThatTypeNothingBypassTheHook() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, textAfter);

    TextBox box;
    box.setText("12");
    box.setCursorPosition(1);
    bool hooked = false;
    // Returning 0 would cancel the key if the hook were called, so an unchanged textAfter together
    // with hooked still false shows the key bypassed it.
    box.setKeyHook([&](char16_t) {
        hooked = true;
        return char16_t{0};
    });
    QTest::keyClick(&box, static_cast<Qt::Key>(key), modifiers);
    QVERIFY(!hooked);
    QCOMPARE(box.text(), textAfter);
}

void TextBoxTest::cancelledCharacterLeavesTextAndSelection() {
    TextBox box;
    box.setText("1234");
    // Selects from position 1 for two characters, "23".
    box.setSelection(1, 2);
    int changes = 0;
    connect(&box, &QLineEdit::textChanged, &box, [&] { ++changes; });
    // Returning 0 for 'a' cancels it: text, selection and change count all stay as they were.
    box.setKeyHook([](char16_t code) { return code == u'a' ? char16_t{0} : code; });

    QTest::keyClick(&box, Qt::Key_A);
    QCOMPARE(box.text(), QString("1234"));
    QCOMPARE(box.selectedText(), QString("23"));
    QCOMPARE(changes, 0);

    // A cancelled backspace deletes nothing either.
    box.setKeyHook([](char16_t) { return char16_t{0}; });
    QTest::keyClick(&box, Qt::Key_Backspace);
    QCOMPARE(box.text(), QString("1234"));
}

void TextBoxTest::replacedCharacterIsTypedInstead() {
    TextBox box;
    // Every point is replaced by a comma, so typing "2.5" yields "2,5".
    box.setKeyHook([](char16_t code) { return code == u'.' ? u',' : code; });
    QTest::keyClicks(&box, "2.5");
    QCOMPARE(box.text(), QString("2,5"));

    // Returning 8 turns x into a backspace, so "2,5" loses its last character and becomes "2,".
    box.setKeyHook([](char16_t code) { return code == u'x' ? char16_t{8} : code; });
    QTest::keyClick(&box, Qt::Key_X);
    QCOMPARE(box.text(), QString("2,"));
}

void TextBoxTest::passedBackspaceDeletesWhicheverKeyTypedIt_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << Qt::KeyboardModifiers();
    QTest::newRow("ctrl+h") << int(Qt::Key_H) << Qt::KeyboardModifiers(Qt::ControlModifier);
}

void TextBoxTest::passedBackspaceDeletesWhicheverKeyTypedIt() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    TextBox box;
    box.setText("123");
    // The cursor sits between "2" and "3"; both keys give code 8, which deletes "2", leaving "13"
    // with the cursor at 1.
    box.setCursorPosition(2);
    box.setKeyHook([](char16_t code) { return code; });
    QTest::keyClick(&box, static_cast<Qt::Key>(key), modifiers);
    QCOMPARE(box.text(), QString("13"));
    QCOMPARE(box.cursorPosition(), 1);
}

void TextBoxTest::controlShortcutsCancelledByTheHookDoNothing() {
    // The clipboard is filled first so a paste that got through would show in the text.
    QApplication::clipboard()->setText("999");
    TextBox box;
    box.setText("12");
    box.selectAll();
    // Control codes below 32 are cancelled except 8, so Ctrl+V (22) and Ctrl+X (24) reach the hook
    // and are dropped.
    box.setKeyHook([](char16_t code) { return code < 32 && code != 8 ? char16_t{0} : code; });

    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box.text(), QString("12"));
    QTest::keyClick(&box, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(box.text(), QString("12"));
    // The clipboard still holding "999" shows the cancelled cut copied nothing.
    QCOMPARE(QApplication::clipboard()->text(), QString("999"));
}

void TextBoxTest::inputMethodCommitPassesTheHookCharacterByCharacter() {
    TextBox box;
    box.setKeyHook([](char16_t code) { return code >= u'0' && code <= u'9' ? code : char16_t{0}; });
    // The whole string arrives in one event, yet the hook sees it one character at a time; only
    // the digits pass, giving "12".
    QInputMethodEvent commit;
    commit.setCommitString("1ж2.");
    QApplication::sendEvent(&box, &commit);
    QCOMPARE(box.text(), QString("12"));
}

void TextBoxTest::pasteFromTheContextMenuIsNotHooked() {
    QApplication::clipboard()->setText("abc");
    TextBox box;
    // This hook cancels every character, so the pasted "abc" shows that paste bypasses it.
    box.setKeyHook([](char16_t) { return char16_t{0}; });
    box.paste(); // what the context menu's Paste action runs
    QCOMPARE(box.text(), QString("abc"));
}

QTEST_MAIN(TextBoxTest)
#include "text_box_test.moc"
