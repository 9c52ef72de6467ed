#include "ui/toolkit/application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QTranslator>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace ui::toolkit {
namespace {

QString Describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QString();
    }
}

// Qt's own texts that its Russian translation lacks: the kinds of entry a
// file dialog lists ("Folder" in its "Type" column).
struct MissingText {
    const char* context;
    const char* source;
    const char* russian;
};
constexpr MissingText MissingTexts[] = {
    {"QAbstractFileIconProvider", "Folder", "Папка"},
    {"QAbstractFileIconProvider", "Drive", "Диск"},
    {"QAbstractFileIconProvider", "Alias", "Ярлык"},
    {"QAbstractFileIconProvider", "Shortcut", "Ярлык"},
    {"QAbstractFileIconProvider", "Unknown", "Неизвестно"},
};

class MissingQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* source, const char*, int) const override {
        for (const MissingText& text : MissingTexts) {
            if (std::strcmp(context, text.context) == 0 && std::strcmp(source, text.source) == 0)
                return QString::fromUtf8(text.russian);
        }
        return {};
    }
};

// A signal handler may do next to nothing safely: it writes a byte to a pipe
// whose other end the event loop watches.
int EndingPipe[2] = {-1, -1};

extern "C" void SendEndingSignal(int signal) {
    const int saved = errno;
    const auto byte = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(EndingPipe[1], &byte, 1);
    errno = saved;
}

constexpr int EndingSignals[] = {SIGTERM, SIGHUP};

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setQuitOnLastWindowClosed(true);
    // Every text the user sees is Russian, Qt's own too (context menus,
    // message box buttons), whatever language the desktop speaks. Without
    // Qt's translations installed they stay English.
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    auto* qtTexts = new QTranslator(this);
    if (qtTexts->load(russian, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(qtTexts);
    installTranslator(new MissingQtTexts(this));
    // The file dialogs name the types of files ("Документ JSON") and write
    // dates in the default locale's language. No number passes through a
    // locale (calc's conversions), so this changes no digit.
    QLocale::setDefault(russian);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // The message box runs its own event loop; an error inside it must not
        // report again.
        static bool reporting = false;
        if (!reporting) {
            reporting = true;
            ReportUncaughtError(std::current_exception());
            reporting = false;
        }
        QCoreApplication::exit(EXIT_FAILURE);
        return true;
    }
}

void Application::closeWindowsOnEndingSignals() {
    if (EndingPipe[0] >= 0 || ::pipe2(EndingPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(EndingPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [] {
        char byte = 0;
        while (::read(EndingPipe[0], &byte, 1) > 0) {
        }
        // A window may keep itself open and ask (rows that could not be
        // saved); a second signal while it asks ends every event loop, its
        // question's too, and the program with them.
        static bool asked = false;
        if (asked) {
            QCoreApplication::exit(EXIT_SUCCESS);
            return;
        }
        asked = true;
        closeAllWindows();
        asked = false;
    });
    struct sigaction action {};
    action.sa_handler = SendEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : EndingSignals)
        ::sigaction(signal, &action, nullptr);
}

void ReportUncaughtError(std::exception_ptr error) {
    QString text = QStringLiteral("Непредвиденная ошибка. Программа будет закрыта.");
    if (const QString detail = Describe(error); !detail.isEmpty())
        text += QStringLiteral("\n\n") + detail;
    QMessageBox::critical(nullptr, QCoreApplication::applicationName(), text);
}

} // namespace ui::toolkit
