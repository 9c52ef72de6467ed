/*
 * Qt Test suite for the about window. Each test builds ui::about::AboutWindow with an opener that
 * records URLs in opened_ instead of starting a mail program, calls Show, and then inspects the
 * Форма2 that window() returns. Between them the tests cover: reuse of one window, destruction on
 * close with re-centring on the next Show, fixed layout and label styling, the mailto link for
 * each address, activation by mouse, keyboard and accessibility, and a screenshot. Qt runs cleanup
 * after every test; it closes any Форма2 left open and flushes deferred deletes, so each test
 * starts with no about window and an empty opened_.
 */
#include "ui/about/about_window.h"
#include "ui/about/click_label.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <stdexcept>
#include <vector>

using ui::about::Форма2;

class AboutWindowTest : public QObject {
    Q_OBJECT

private:
    // URLs handed to the opener, in call order; the tests compare its size to 0 or 1 and read its
    // front entry.
    std::vector<QUrl> opened_;
    // The lambda captures this, so it stays valid only while the test object lives; every
    // AboutWindow here is a local in one test.
    ui::about::LinkOpener recorder() {
        return [this](const QUrl& url) { opened_.push_back(url); };
    }

    // Counts only visible top-level Форма2 widgets, so a window that is closed but not yet deleted
    // is no longer counted.
    static int openAboutWindows() {
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            count += dynamic_cast<Форма2*>(widget) != nullptr && widget->isVisible();
        return count;
    }

    // Delivers pending DeferredDelete events at once, so widgets scheduled with deleteLater are
    // destroyed without returning to an event loop; the QPointer isNull checks depend on this.
    static void destroyClosedWindows() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    // Closing before flushing matters: the close schedules the deletions that destroyClosedWindows
    // then carries out.
    void cleanup() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (dynamic_cast<Форма2*>(widget))
                widget->close();
        destroyClosedWindows();
        opened_.clear();
    }

    // A second Show must return the same widget and must not open another top-level window.
    void secondShowRaisesTheSameWindow() {
        ui::about::AboutWindow about(recorder());
        about.Show();
        Форма2* first = about.window();
        about.Show();
        QCOMPARE(about.window(), first);
        QCOMPARE(openAboutWindows(), 1);
    }

    void closingDestroysAndTheNextShowCreatesAFreshCentredWindow() {
        ui::about::AboutWindow about(recorder());
        about.Show();
        QPointer<Форма2> first = about.window();
        // Moving the window to the corner first means the centring check below fails if the old
        // window or its position were reused.
        first->move(0, 0);
        first->close();
        destroyClosedWindows();
        QVERIFY(first.isNull());

        about.Show();
        QVERIFY(about.window() != nullptr);
        QCOMPARE(openAboutWindows(), 1);
        const QPoint centre = about.window()->frameGeometry().center();
        const QPoint screenCentre = about.window()->screen()->availableGeometry().center();
        // A tolerance of 4 in Manhattan length allows for rounding between the frame's centre and
        // the screen's available area.
        QVERIFY2((centre - screenCentre).manhattanLength() <= 4, "not centred on the screen");
    }

    // The window must be a top-level, modeless window of fixed size 492 × 232, with a close button
    // and no minimise or maximise buttons.
    void windowLayout() {
        ui::about::AboutWindow about(recorder());
        about.Show();
        const Форма2& window = *about.window();
        QCOMPARE(window.windowTitle(), QStringLiteral("О программе"));
        QCOMPARE(window.size(), QSize(492, 232));
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(window.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(window.windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(window.parentWidget() == nullptr);
        QVERIFY(!window.isModal());
        QVERIFY(!window.windowIcon().isNull());
    }

    // One row per label, matched by object name. hasToolTip also marks the two address labels,
    // which are the only labels expected to take Tab focus.
    void labels_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<qreal>("points");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<bool>("centred");
        QTest::addColumn<bool>("hasToolTip");

        // The densities label keeps the style's ButtonText colour, so the expected value is read
        // from the running palette rather than fixed.
        const QColor buttonText = QApplication::palette().color(QPalette::ButtonText);
        QTest::newRow("title") << "Метка1" << QRect(256, 24, 217, 49)
                               << "Рассчет массы  и площади Al труб" << QColor(128, 0, 0) << 13.5
                               << true << true << true << false;
        QTest::newRow("notice") << "Метка3" << QRect(256, 88, 193, 17) << "© Vemlo, 2010"
                                << QColor(0, 0, 128) << 9.75 << true << false << true << false;
        QTest::newRow("version") << "Метка2" << QRect(256, 128, 193, 17)
                                 << "Версия 1.0 от 07.03.10 г." << QColor(0, 128, 0) << 9.75 << true
                                 << false << true << false;
        QTest::newRow("e-mail caption")
            << "Метка7" << QRect(248, 152, 57, 17) << "E-mail:" << QColor(128, 0, 128) << 9.75
            << true << false << false << false;
        QTest::newRow("second address")
            << "Метка5" << QRect(296, 152, 185, 25) << "support@example.org" << QColor(64, 64, 64)
            << 9.75 << true << true << false << true;
        QTest::newRow("first address")
            << "Метка4" << QRect(248, 176, 241, 25) << "vemlo@example.org" << QColor(0, 128, 0)
            << 9.75 << true << true << false << true;
        QTest::newRow("densities") << "Метка6" << QRect(0, 208, 489, 17)
                                   << "Плотности алюминиевых сплавов взяты из ГОСТ 4784-97"
                                   << buttonText << 8.25 << false << false << true << false;
    }

    void labels() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        QFETCH(qreal, points);
        QFETCH(bool, bold);
        QFETCH(bool, underline);
        QFETCH(bool, centred);
        QFETCH(bool, hasToolTip);

        ui::about::AboutWindow about(recorder());
        about.Show();
        // Lookup is by objectName; QVERIFY stops the row before a null label is dereferenced.
        const auto* label = about.window()->findChild<QLabel*>(name);
        QVERIFY(label);
        QCOMPARE(label->geometry(), geometry);
        QCOMPARE(label->text(), text);
        QCOMPARE(label->palette().color(QPalette::WindowText), colour);
        QCOMPARE(label->font().pointSizeF(), points);
        QCOMPARE(label->font().bold(), bold);
        QCOMPARE(label->font().underline(), underline);
        QCOMPARE(bool(label->alignment() & Qt::AlignHCenter), centred);
        QVERIFY(label->wordWrap());
        QVERIFY(!label->autoFillBackground());
        // Tab reaches the two addresses and no other label.
        QCOMPARE(label->focusPolicy(), hasToolTip ? Qt::TabFocus : Qt::NoFocus);
        // Even the clickable addresses keep the arrow cursor.
        QCOMPARE(label->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(label->toolTip().isEmpty(), !hasToolTip);
        if (hasToolTip)
            QCOMPARE(label->toolTip(), QStringLiteral("Чтобы написать письмо кликните на адрес"));
        // Every text fits its label: nothing is cut off at the bottom.
        QVERIFY2(label->heightForWidth(label->width()) <= label->height() ||
                     label->sizeHint().height() <= label->height(),
                 qPrintable(name + " is clipped"));
    }

    // The link text is built raw: the subject is not percent-encoded and keeps both trailing
    // spaces.
    void linkText() {
        QCOMPARE(ui::about::MailLinkText(QStringLiteral("vemlo@example.org")),
                 QStringLiteral("mailto:vemlo@example.org?Subject=Трубы алюминиевые  "));
    }

    void clickingAnAddressOpensItsMailLink_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("address");
        QTest::newRow("first") << "Метка4"
                               << "vemlo@example.org";
        QTest::newRow("second") << "Метка5"
                                << "support@example.org";
    }

    // One click must call the opener exactly once. The address becomes the URL path, and the
    // subject sits in the query.
    void clickingAnAddressOpensItsMailLink() {
        QFETCH(QString, label);
        QFETCH(QString, address);
        ui::about::AboutWindow about(recorder());
        about.Show();
        QTest::mouseClick(about.window()->findChild<QLabel*>(label), Qt::LeftButton);

        QCOMPARE(opened_.size(), std::size_t{1});
        const QUrl& url = opened_.front();
        QCOMPARE(url.scheme(), QStringLiteral("mailto"));
        QCOMPARE(url.path(), address);
        // The subject keeps its Cyrillic letters and both trailing spaces.
        QCOMPARE(url.query(QUrl::FullyDecoded), QStringLiteral("Subject=Трубы алюминиевые  "));
        // In encoded form the subject is its UTF-8 bytes percent-encoded, with each space as %20.
        // The two trailing %20 show that no trimming took place.
        QCOMPARE(url.toEncoded(),
                 "mailto:" + address.toUtf8() +
                     "?Subject=%D0%A2%D1%80%D1%83%D0%B1%D1%8B%20"
                     "%D0%B0%D0%BB%D1%8E%D0%BC%D0%B8%D0%BD%D0%B8%D0%B5%D0%B2%D1%8B%D0%B5%20%20");
    }

    // The exception has to be handled inside the window: the test goes on to check that the window
    // is still shown and that no second one appeared.
    void aFailingOpenerChangesNothing() {
        ui::about::AboutWindow about(
            [](const QUrl&) { throw std::runtime_error("no mail program"); });
        about.Show();
        QLabel* address = about.window()->findChild<QLabel*>(QStringLiteral("Метка4"));
        QTest::mouseClick(address, Qt::LeftButton);
        QVERIFY(about.window()->isVisible());
        QCOMPARE(openAboutWindows(), 1);
    }

    // Waiting for activation makes QApplication::focusWidget non-null before Escape is sent to it.
    void escapeClosesTheWindow() {
        ui::about::AboutWindow about(recorder());
        about.Show();
        QPointer<Форма2> window = about.window();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!window->isVisible());
        destroyClosedWindows();
        QVERIFY(window.isNull());
    }

    // Only the two addresses take focus, so Tab and Backtab switch between them. Focus starts on
    // Метка5, which sits higher at y 152 than Метка4 at y 176.
    void tabMovesBetweenTheAddresses() {
        ui::about::AboutWindow about(recorder());
        about.Show();
        QVERIFY(QTest::qWaitForWindowActive(about.window()));
        // The window opens with the focus on the upper address.
        QStringList focused{QApplication::focusWidget()->objectName()};
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        focused << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        focused << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        focused << QApplication::focusWidget()->objectName();
        QCOMPARE(focused, (QStringList{"Метка5", "Метка4", "Метка5", "Метка4"}));
    }

    // Return, keypad Enter and Space open the link. Ctrl+Return and an ordinary letter must not.
    void keysOpenTheFocusedAddress_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("opens");
        QTest::newRow("enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << true;
        QTest::newRow("keypad enter")
            << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << true;
        QTest::newRow("space") << int(Qt::Key_Space) << Qt::KeyboardModifiers() << true;
        QTest::newRow("ctrl+enter")
            << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
        QTest::newRow("a letter") << int(Qt::Key_A) << Qt::KeyboardModifiers() << false;
    }

    // One Tab moves focus from Метка5 to Метка4, so every key in this table acts on the first
    // address.
    void keysOpenTheFocusedAddress() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, opens);
        ui::about::AboutWindow about(recorder());
        about.Show();
        QVERIFY(QTest::qWaitForWindowActive(about.window()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Метка4"));
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
        // Exactly one URL is expected when the key opens the link, and none otherwise.
        QCOMPARE(opened_.size(), std::size_t{opens ? 1u : 0u});
        if (opens)
            QCOMPARE(opened_.front().path(), QStringLiteral("vemlo@example.org"));
    }

    // Screen readers see the window as a Dialog named by its title. An address is a Link named by
    // its text, and its press action must run the opener just as a click does.
    void screenReadersSeeADialogWithLinks() {
        ui::about::AboutWindow about(recorder());
        about.Show();
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(about.window());
        QCOMPARE(window->role(), QAccessible::Dialog);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("О программе"));

        QAccessibleInterface* link = QAccessible::queryAccessibleInterface(
            about.window()->findChild<QLabel*>(QStringLiteral("Метка5")));
        QCOMPARE(link->role(), QAccessible::Link);
        QCOMPARE(link->text(QAccessible::Name), QStringLiteral("support@example.org"));
        QAccessibleActionInterface* actions = link->actionInterface();
        QVERIFY(actions &&
                actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(opened_.size(), std::size_t{1});
        QCOMPARE(opened_.front().path(), QStringLiteral("support@example.org"));
    }

    // Clicks every label that is not a ClickLabel; none of these may reach the opener.
    void otherLabelsOpenNothing() {
        ui::about::AboutWindow about(recorder());
        about.Show();
        for (QLabel* label : about.window()->findChildren<QLabel*>())
            if (!qobject_cast<ui::about::ClickLabel*>(label))
                QTest::mouseClick(label, Qt::LeftButton);
        QVERIFY(opened_.empty());
    }

    // SCREENSHOT_DIR is a macro the build defines. mkpath creates the folder when it is missing,
    // and the grab is saved there for people to look at.
    void screenshot() {
        const QString folder = QStringLiteral(SCREENSHOT_DIR);
        ui::about::AboutWindow about(recorder());
        about.Show();
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(about.window()->grab().save(folder + QStringLiteral("/about_window.png")));
    }
};

// QTEST_MAIN creates the QApplication and runs each private slot as a test. The .moc include is
// required because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(AboutWindowTest)
#include "about_window_test.moc"
