#pragma once

// The calculator window as the program opens it: created on a store that
// holds the given values, loaded, shown and active on the offscreen screen.

#include "settings/settings_store.h"
#include "ui/main/form1.h"

#include <QTest>
#include <memory>

struct ShownForm {
    explicit ShownForm(settings::SettingsValues values = {})
        : store(std::move(values)), form(store) {
        form.Load();
        form.show();
        active = QTest::qWaitForWindowActive(&form);
    }

    template <class Control = QWidget> Control* find(const char* name) const {
        return form.findChild<Control*>(QString::fromUtf8(name));
    }

    settings::MemorySettingsStore store;
    ui::Форма1 form;
    bool active = false;
};

// The values of a run that ended with a round pipe of 20 × 2 mm, 1000 mm
// long, one pipe, two decimals, the first alloy and the list shown.
inline settings::SettingsValues RoundPipe() {
    settings::SettingsValues values;
    values.alloyPosition = 0;
    values.shapeKind = 0;
    values.inputTexts = {"20", "", "2", "", "1000", "1"};
    values.decimals = 2.0;
    return values;
}
