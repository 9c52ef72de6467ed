// The calculator window started as the program starts it, up to its first frame.

#include "first_paint.h"
#include "settings/settings_store.h"
#include "ui/main/form1.h"
#include "ui/toolkit/application.h"

int main(int argc, char** argv) {
    ui::toolkit::Application application(argc, argv);
    settings::MemorySettingsStore store;
    ui::main::Форма1 form(store);
    form.Load();
    const FirstPaint firstPaint(form);
    form.show();
    return application.exec();
}
