// The settings file behind real calculator windows: what one window leaves,
// the next one opened on the same file shows.

#include "settings/settings_file.h"
#include "settings_test_support.h"
#include "tests/support/shown_window.h"
#include "ui/main/form1.h"
#include "ui/toolkit/image_control.h"
#include "ui/toolkit/picture_button.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <array>
#include <optional>

using namespace settings_test;

namespace {

// A window as the program opens it, on the settings file of its locations.
using OpenWindow = ShownWindow<settings::SettingsFile>;

// Everything the user sees of the window, one line per named control, and the
// texts of hidden boxes, which a change of shape brings back. The caption of
// a hidden label is not seen and stays whatever the last shape shown set it
// to. The decimals box is left to the caller, as a typed number comes back in
// its shortest form.
QStringList Appearance(const OpenWindow& window) {
    // The first line records the form's size, so a window that reopens at another size differs
    // even when every control matches.
    QStringList lines{QString("Форма1 %1x%2").arg(window.form.width()).arg(window.form.height())};
    for (const QWidget* control : window.form.findChildren<QWidget*>()) {
        const QString name = control->objectName();
        // Unnamed controls and Qt's own internal children are skipped, and Комбо3 is left out
        // because DecimalsText compares it on its own.
        if (name.isEmpty() || name.startsWith("qt_") || name == "Комбо3")
            continue;
        // Visibility is taken relative to the form, so the answer depends only on the control and
        // its parents up to the form.
        const bool shown = control->isVisibleTo(&window.form);
        QString line =
            QString("%1 %2 %3").arg(name, shown ? "shown" : "hidden", control->toolTip());
        // The casts are tried in order and only the first that matches adds its detail to the
        // line; the tooltip is always part of it.
        if (const auto* box = qobject_cast<const QLineEdit*>(control))
            line += " text=" + box->text();
        else if (const auto* label = qobject_cast<const QLabel*>(control); label && shown)
            line += " caption=" + label->text();
        else if (const auto* list = qobject_cast<const QListWidget*>(control))
            line += " row=" + QString::number(list->currentRow());
        else if (const auto* image = dynamic_cast<const ui::toolkit::ImageControl*>(control))
            line += QString(" picture=%1 border=%2").arg(image->picture()).arg(image->hasBorder());
        else if (const auto* button = dynamic_cast<const ui::toolkit::PictureButton*>(control))
            line += " picture=" + button->picture();
        lines << line;
    }
    // Sorting makes two windows comparable whatever order findChildren returns their controls in.
    lines.sort();
    return lines;
}

// The text the decimals box shows, compared against Session::decimalsShownNext, for example "007"
// typed in one run shows as "7" in the next.
QString DecimalsText(const OpenWindow& window) {
    return window.find<QComboBox>("Комбо3")->currentText();
}

// What a user does in one run, in an order that leaves the results computed
// from the final inputs: the decimals first (typing them recomputes nothing),
// the texts while the rectangular shape shows every box, then the rest.
struct Session {
    // Typed after selecting the box's text, so it replaces what was there.
    const char* decimals; // typed into Комбо3; nullptr leaves it
    // One entry per box in InputBoxNames order; nullptr leaves that box untouched.
    std::array<const char*, settings::InputTextCount> texts; // Текст2 to Текст7
    int shape;                                               // picture clicked last; -1 for none
    int alloy;                                               // list row clicked; -1 for none
    bool hideList;                                           // Комманда3 clicked
    // What Комбо3 must show in the next window; Play never reads it.
    const char* decimalsShownNext;
};

constexpr std::array<const char*, settings::InputTextCount> InputBoxNames = {
    "Текст2", "Текст3", "Текст4", "Текст5", "Текст6", "Текст7"};

void Play(const OpenWindow& window, const Session& session) {
    // Every typing step selects the text first, so the keys replace the old value instead of
    // adding to it.
    if (session.decimals) {
        QLineEdit* decimals = window.find<QComboBox>("Комбо3")->lineEdit();
        decimals->selectAll();
        QTest::keyClicks(decimals, session.decimals);
    }
    // Clicking Рисунок(2) first, the rectangular shape, shows every box, so each text can be typed
    // even when the final shape hides its box.
    if (std::any_of(session.texts.begin(), session.texts.end(),
                    [](const char* text) { return text != nullptr; }))
        QTest::mouseClick(window.find("Рисунок(2)"), Qt::LeftButton);
    for (std::size_t i = 0; i < InputBoxNames.size(); ++i) {
        if (!session.texts[i])
            continue;
        auto* box = window.find<QLineEdit>(InputBoxNames[i]);
        box->selectAll();
        QTest::keyClicks(box, session.texts[i]);
    }
    // The shape is clicked after the texts, so it alone decides which boxes end up hidden.
    if (session.shape >= 0) {
        const QByteArray picture = QString("Рисунок(%1)").arg(session.shape).toUtf8();
        QTest::mouseClick(window.find(picture.constData()), Qt::LeftButton);
    }
    // The row is scrolled into view before the click, since its rectangle must lie inside the
    // viewport for the click to hit it; row 81 in one session needs this.
    if (session.alloy >= 0) {
        auto* list = window.find<QListWidget>("Список1");
        QListWidgetItem* item = list->item(session.alloy);
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(item).center());
    }
    if (session.hideList)
        QTest::mouseClick(window.find("Комманда3"), Qt::LeftButton);
}

// With every entry null, Play types nothing and skips the click on Рисунок(2).
const std::array<const char*, settings::InputTextCount> NoTexts{};

} // namespace

// Lets QTest data columns hold a Session by value.
Q_DECLARE_METATYPE(Session)

class WindowRoundTripTest : public QObject {
    Q_OBJECT

private slots:
    // The temporary root lives as long as the test object, so init only has to recreate the
    // program folder before each test function.
    void init() {
        QVERIFY(root_.isValid());
        QVERIFY(QDir().mkpath(locations().programFolder));
    }
    // Removing the settings file after each test makes the next one start as a first start.
    void cleanup() { QFile::remove(programFile()); }

    void nextWindowShowsWhatTheUserLeft_data();
    void nextWindowShowsWhatTheUserLeft();
    void decimalsThatAreNoNumberKeepTheLastNumber();
    void typicalRunWritesItsRecordsExactly();
    void firstStartClosedUntouchedWrites254Bytes();
    void damagedRecordOpensAsAFirstStart_data();
    void damagedRecordOpensAsAFirstStart();

private:
    settings::SettingsLocations locations() const {
        return {root_.filePath("program"), root_.filePath("config")};
    }
    QString programFile() const { return root_.filePath("program/Vemlo.abc"); }
    // Truncate makes a shorter image replace a longer one completely; an empty array leaves an
    // empty file.
    void writeProgramFile(const QByteArray& bytes) const {
        QFile file(programFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    QTemporaryDir root_;
};

void WindowRoundTripTest::nextWindowShowsWhatTheUserLeft_data() {
    QTest::addColumn<Session>("session");
    // Nothing typed or clicked, and the next window shows 0 decimals.
    QTest::newRow("untouched first start") << Session{nullptr, NoTexts, -1, -1, false, "0"};
    QTest::newRow("rectangular pipe, list hidden")
        << Session{"2", {"40", "20", "2", "1,5", "6000", "10"}, 2, 32, true, "2"};
    QTest::newRow("long texts in every box") << Session{
        "3",   {"1234,5678", "98765,4321", "12,34567", "1,2345678", "12345678", "1234567"},
        2,     81,
        false, "3"};
    QTest::newRow("square pipe keeps the hidden height")
        << Session{"1", {"50", "30", "2", "4", "3000", "2"}, 1, 10, false, "1"};
    QTest::newRow("given area hides the wall")
        << Session{"2", {"125,5", nullptr, "3", nullptr, "1000", "4"}, 3, 64, true, "2"};
    QTest::newRow("decimals two and a half")
        << Session{"2,5", {"40", nullptr, "2", nullptr, "6000", "1"}, 0, 5, false, "2,5"};
    QTest::newRow("decimals with leading zeros")
        << Session{"007", {"40", nullptr, "2", nullptr, "6000", "1"}, 0, 5, false, "7"};
}

// The first window is closed and destroyed inside the block before the next one opens on the same
// file.
void WindowRoundTripTest::nextWindowShowsWhatTheUserLeft() {
    QFETCH(Session, session);
    QStringList left;
    {
        OpenWindow first(locations());
        QVERIFY(first.active);
        Play(first, session);
        left = Appearance(first);
        QVERIFY(first.form.close());
    }

    OpenWindow next(locations());
    QVERIFY(next.active);
    QCOMPARE(Appearance(next), left);
    QCOMPARE(DecimalsText(next), QString(session.decimalsShownNext));
    // The reopened window must also put the focus on the first input box.
    QCOMPARE(QApplication::focusWidget(), next.find("Текст2"));
}

void WindowRoundTripTest::decimalsThatAreNoNumberKeepTheLastNumber() {
    {
        OpenWindow first(locations());
        // The second run types "abc" as decimals together with a new height; the third window
        // keeps the 3 from the first run but shows the height 50, so the rest of that save still
        // went through.
        Play(first, {"3", {"40", nullptr, "2", nullptr, "6000", "1"}, 0, -1, false, nullptr});
        QVERIFY(first.form.close());
    }
    {
        OpenWindow second(locations());
        Play(second,
             {"abc", {"50", nullptr, nullptr, nullptr, nullptr, nullptr}, 0, -1, false, nullptr});
        QVERIFY(second.form.close());
    }
    OpenWindow third(locations());
    QCOMPARE(DecimalsText(third), QString("3"));
    QCOMPARE(third.find<QLineEdit>("Текст2")->text(), QString("50"));
}

void WindowRoundTripTest::typicalRunWritesItsRecordsExactly() {
    OpenWindow window(locations());
    // The same inputs as TypicalRun(): alloy row 5, shape 2, 2 decimals, list shown, so the file
    // must match TypicalRunFile() byte for byte.
    Play(window, {"2", {"40", "20", "2", "1,5", "6000", "10"}, 2, 5, false, nullptr});
    QVERIFY(window.form.close());

    QFile file(programFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().toHex(' '), TypicalRunFile().toHex(' '));
}

void WindowRoundTripTest::firstStartClosedUntouchedWrites254Bytes() {
    OpenWindow window(locations());
    // Opening on a first start leaves the file at zero bytes; only closing the window writes the
    // 254 bytes.
    QCOMPARE(QFileInfo(programFile()).size(), 0);
    QVERIFY(window.form.close());

    QFile file(programFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().toHex(' '), FirstSaveFile().toHex(' '));
}

void WindowRoundTripTest::damagedRecordOpensAsAFirstStart_data() {
    QTest::addColumn<QByteArray>("damaged");
    QTest::addColumn<QByteArray>("firstStartRecord");
    const QByteArray typical = TypicalRunFile();
    // Each row pairs a damaged file with the typical file whose one record is set to its
    // first-start value; for every byte FF the reference is an empty file, a full first start.
    QTest::newRow("shape kind nine")
        << Patched(typical, {{101, "110009"}}) << Patched(typical, {{101, "110000"}});
    QTest::newRow("alloy position beyond the list")
        << Patched(typical, {{51, "02005200"}}) << Patched(typical, {{51, "02000000"}});
    QTest::newRow("text with an integer tag")
        << Patched(typical, {{141, "0200"}}) << Patched(typical, {{141, "08000000"}});
    QTest::newRow("every byte FF") << QByteArray(300, '\xFF') << QByteArray();
}

void WindowRoundTripTest::damagedRecordOpensAsAFirstStart() {
    QFETCH(QByteArray, damaged);
    QFETCH(QByteArray, firstStartRecord);
    // The reference window is opened and destroyed in its own scope before the damaged bytes
    // overwrite the same file.
    writeProgramFile(firstStartRecord);
    QStringList expected;
    {
        OpenWindow reference(locations());
        expected = Appearance(reference);
    }
    writeProgramFile(damaged);
    OpenWindow window(locations());
    QVERIFY(window.active);
    QCOMPARE(Appearance(window), expected);
}

// The moc output is included because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(WindowRoundTripTest)
#include "window_round_trip_test.moc"
