#include "ui/toolkit/application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>
#include <cstdlib>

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

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setQuitOnLastWindowClosed(true);
    // Every text the user sees is Russian, Qt's own too (context menus,
    // message box buttons), whatever language the desktop speaks. Without
    // Qt's translations installed they stay English.
    auto* qtTexts = new QTranslator(this);
    if (qtTexts->load(QLocale(QLocale::Russian, QLocale::Russia), "qtbase", "_",
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(qtTexts);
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

void ReportUncaughtError(std::exception_ptr error) {
    QString text = QStringLiteral("Непредвиденная ошибка. Программа будет закрыта.");
    if (const QString detail = Describe(error); !detail.isEmpty())
        text += QStringLiteral("\n\n") + detail;
    QMessageBox::critical(nullptr, QCoreApplication::applicationName(), text);
}

} // namespace ui::toolkit
