// Start-up: the calculator window is created, loads its state and is shown
// with the focus in its first box; the program ends when its last window
// closes, with a failure status when the window's state could not be saved.
// An error that nothing caught is shown in Qt's standard message box and ends
// the program with a failure status.

#include "settings/settings_file.h"
#include "ui/main/form1.h"
#include "ui/toolkit/application.h"

#include <cstdlib>
#include <exception>

int main(int argc, char** argv) {
    ui::toolkit::Application application(argc, argv);
    application.setApplicationName("Vemlo");
    // Names the desktop entry, so that a taskbar or a Wayland compositor shows
    // the entry's icon and name for the window.
    application.setDesktopFileName(VEMLO_APP_ID);
    try {
        settings::SettingsFile store(settings::SettingsLocations::ForThisProgram());
        ui::main::Форма1 form(store);
        form.Load();
        form.show();
        const int status = application.exec();
        return store.saveFailed() ? EXIT_FAILURE : status;
    } catch (...) {
        ui::toolkit::ReportUncaughtError(std::current_exception());
        return EXIT_FAILURE;
    }
}
