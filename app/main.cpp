// Start-up: one program per data folder (a later start hands over to it and
// ends), then the calculator window is created, loads its state and is shown
// with the focus in its first box; the program ends when its last window
// closes, with a failure status when the window's state could not be saved,
// or when logging out, a shutdown or `kill` (SIGTERM, SIGHUP) close them.
// An error that nothing caught is shown in Qt's standard message box and ends
// the program with a failure status.

#include "encoding/utf8.h"
#include "settings/settings_file.h"
#include "storage/folder_owner.h"
#include "storage/save_file.h"
#include "ui/main/form1.h"
#include "ui/toolkit/application.h"

#include <QDebug>
#include <QMessageBox>
#include <cstdlib>
#include <exception>

int main(int argc, char** argv) {
    // First: the application's start already writes files (font caches).
    storage::FailWritesPastTheSizeLimit();
    ui::toolkit::Application application(argc, argv);
    application.setApplicationName("Vemlo");
    // Names the desktop entry, so that a taskbar or a Wayland compositor shows
    // the entry's icon and name for the window.
    application.setDesktopFileName(VEMLO_APP_ID);
    application.closeWindowsOnEndingSignals();
    try {
        storage::FolderOwner owner(storage::KeptDocumentFolder());
        if (owner.claim() == storage::FolderClaim::HandedOver)
            return EXIT_SUCCESS;
        if (owner.claim() == storage::FolderClaim::Refused) {
            qWarning().noquote() << encoding::FromUtf8(owner.refusal());
            QMessageBox::critical(nullptr, QStringLiteral("Масса и площадь AL труб"),
                                  encoding::FromUtf8(owner.refusal()));
            return EXIT_FAILURE;
        }
        settings::SettingsFile store(settings::SettingsLocations::ForThisProgram());
        ui::main::Форма1 form(store);
        form.Load();
        form.show();
        owner.whenCalled([&form] {
            if (form.isMinimized())
                form.showNormal();
            else
                form.show();
            form.raise();
            form.activateWindow();
        });
        const int status = application.exec();
        return store.saveFailed() ? EXIT_FAILURE : status;
    } catch (...) {
        ui::toolkit::ReportUncaughtError(std::current_exception());
        return EXIT_FAILURE;
    }
}
