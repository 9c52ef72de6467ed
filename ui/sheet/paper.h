#pragma once

// Sizes on paper are given in millimetres; a device counts in dots of its own
// resolution. The factor is taken once from the device, and every size of the
// sheet and of the drawings goes through it.

#include <QPaintDevice>

namespace ui::sheet {

inline constexpr double MillimetresPerInch = 25.4;

struct Paper {
    double dotsPerMillimetre = 1.0;

    static Paper Of(const QPaintDevice& device) {
        return {device.logicalDpiX() / MillimetresPerInch};
    }

    double dots(double millimetres) const { return millimetres * dotsPerMillimetre; }
    double millimetres(double dots) const { return dots / dotsPerMillimetre; }
};

} // namespace ui::sheet
