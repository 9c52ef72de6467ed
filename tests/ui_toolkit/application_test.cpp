// An exception that escapes an event handler: the standard critical message
// box, then the event loop ends with a failure status.

#include "ui/toolkit/application.h"

#include <QDir>
#include <QEventLoop>
#include <QFileIconProvider>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <stdexcept>

namespace {

// Tests two behaviours of ui::toolkit::Application: what happens when an event handler throws, and
// whether Qt's built-in texts come out in Russian. The first test posts a User event to a Throwing
// object, closes the resulting modal box from a polling timer, and checks the icon, the text and
// the loop's exit status. The second test compares translated strings and file type names with
// their Russian forms, and skips when Qt's Russian catalogue is absent.
class Throwing : public QObject {
public:
    bool event(QEvent* event) override {
        // Only User events throw; every other event reaches the base class, so the object
        // otherwise behaves like a plain QObject.
        if (event->type() == QEvent::User)
            throw std::out_of_range("shape 7 has no picture");
        return QObject::event(event);
    }
};

} // namespace

class ApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void uncaughtErrorIsReportedAndEndsTheLoop();
    void qtOwnTextsAreRussian();
};

void ApplicationTest::uncaughtErrorIsReportedAndEndsTheLoop() {
    Throwing receiver;
    QString shownText;
    QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
    // Goes on ticking inside the message box's own event loop.
    QTimer closer;
    // Polls every 10 ms until a modal QMessageBox is active. Stopping the timer before accepting
    // keeps it from touching any later dialog.
    connect(&closer, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        shownText = box->text();
        shownIcon = box->icon();
        closer.stop();
        box->accept();
    });
    closer.start(10);
    // The posted event is delivered only once loop.exec() runs, so the exception is raised inside
    // that loop.
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));

    QEventLoop loop;
    // Exit code 0 differs from EXIT_FAILURE, so a hang turns into a failed comparison.
    QTimer::singleShot(5000, &loop, [&] { loop.exit(0); }); // a box nobody closed
    QCOMPARE(loop.exec(), EXIT_FAILURE);
    QCOMPARE(shownIcon, QMessageBox::Critical);
    QVERIFY2(shownText.contains("shape 7 has no picture"), qPrintable(shownText));
}

void ApplicationTest::qtOwnTextsAreRussian() {
    const QDir translations(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // All the expected strings below come from Qt's Russian translations, so the test cannot judge
    // anything without them.
    if (!translations.exists("qtbase_ru.qm"))
        QSKIP("Qt's Russian translations are not installed");
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Paste"), QString("В&ставить"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Отмена"));
    // What a file dialog lists: folders, and files by their type.
    const QFileIconProvider kinds;
    QCOMPARE(kinds.type(QFileInfo(translations.path())), QString("Папка"));
    QTemporaryDir folder;
    QFile list(folder.filePath("смета.json"));
    QVERIFY(list.open(QIODevice::WriteOnly));
    list.write("{}");
    list.close();
    // The type name depends only on the .json suffix; the file is written so that it exists on
    // disk.
    QCOMPARE(kinds.type(QFileInfo(list.fileName())), QString("Документ JSON"));
    QCOMPARE(QCoreApplication::translate("QFileDialog", "File &name:"), QString("&Имя файла:"));
}

int main(int argc, char** argv) {
    // The Application is constructed before qExec, so both tests run under its error handling and
    // translations.
    ui::toolkit::Application app(argc, argv);
    ApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "application_test.moc"
