#pragma once

#include <QApplication>
#include <exception>

namespace ui::toolkit {

// The application object. Qt cannot carry an exception through its event
// loop, so an exception that escapes an event handler stops here: it is
// reported with Qt's standard critical message box and the event loop ends
// with a failure status. The loop also ends when the last window closes.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // SIGTERM and SIGHUP, which logging out, a shutdown or `kill` send, close
    // the windows as the user would, in the event loop: what they save at
    // their end is saved, instead of the signal ending the program at once.
    // A second one while a window asks before it closes ends the program.
    void closeWindowsOnEndingSignals();
};

// Shows the standard critical message box for an error that nothing caught.
void ReportUncaughtError(std::exception_ptr error);

} // namespace ui::toolkit
