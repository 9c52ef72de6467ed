#pragma once

// The calculator window as the program opens it: created on the given
// settings store, loaded, shown and active on the offscreen screen.

#include "encoding/utf8.h"
#include "ui/main/form1.h"

#include <QTest>
#include <utility>

template <class Store> struct ShownWindow {
    template <class... StoreArguments>
    explicit ShownWindow(StoreArguments&&... arguments)
        : store(std::forward<StoreArguments>(arguments)...), form(store) {
        form.Load();
        form.show();
        active = QTest::qWaitForWindowActive(&form);
    }

    template <class Control = QWidget> Control* find(const char* name) const {
        return form.findChild<Control*>(encoding::FromUtf8(name));
    }

    Store store;
    ui::main::Форма1 form;
    bool active = false;
};
