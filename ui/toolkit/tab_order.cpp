/*
 * Keeps controls sorted by tab index. From the focused widget it walks up the parents to find a
 * place, then steps round the list to the next visible, enabled tab stop.
 */
#include "ui/toolkit/tab_order.h"

#include <QWidget>
#include <algorithm>

namespace ui::toolkit {

void TabOrder::add(QWidget& control, int tabIndex, bool tabStop) {
    // upper_bound puts a control after every control with the same tab index, so equal indexes
    // keep the order in which they were added.
    const auto at = std::ranges::upper_bound(places_, tabIndex, {}, &Place::tabIndex);
    places_.insert(at, {&control, tabIndex, tabStop});
}

QWidget* TabOrder::next(const QWidget& from, bool forward) const {
    // The focus may lie in a part of a control, such as a combo box's field.
    auto place = places_.end();
    for (const QWidget* widget = &from; widget && place == places_.end();
         widget = widget->parentWidget())
        place = std::ranges::find(places_, widget, &Place::control);
    if (place == places_.end())
        return nullptr;

    const auto count = static_cast<std::ptrdiff_t>(places_.size());
    const std::ptrdiff_t start = place - places_.begin();
    // The steps stop one short of count, so the starting control itself is never returned, even
    // when it is the only tab stop.
    for (std::ptrdiff_t step = 1; step < count; ++step) {
        const std::ptrdiff_t index =
            ((forward ? start + step : start - step) % count + count) % count;
        const Place& candidate = places_[static_cast<std::size_t>(index)];
        if (candidate.tabStop && candidate.control->isVisible() && candidate.control->isEnabled())
            return candidate.control;
    }
    return nullptr;
}

} // namespace ui::toolkit
