#pragma once

#include "settings/settings_store.h"
#include "tests/support/shown_window.h"

// On a store that holds the given values (none: a first start).
using ShownForm = ShownWindow<settings::MemorySettingsStore>;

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
