#pragma once

#include <vector>

class QWidget;

namespace ui::toolkit {

// A window's fixed tab order: every control that can take the focus has a
// place by its TabIndex, tab stop or not. Tab moves from any of them to the
// next tab stop after it, wrapping around, and Shift+Tab to the one before
// it, so a control that the mouse gave the focus to sends Tab on from its own
// place. Hidden and disabled tab stops are passed over.
class TabOrder {
public:
    void add(QWidget& control, int tabIndex, bool tabStop);

    // Where Tab (forward) or Shift+Tab goes from the control, or from the
    // control of the order that holds it; nullptr when it has no place or no
    // tab stop can take the focus.
    QWidget* next(const QWidget& from, bool forward) const;

private:
    struct Place {
        QWidget* control;
        int tabIndex;
        bool tabStop;
    };
    std::vector<Place> places_; // by TabIndex
};

} // namespace ui::toolkit
