#pragma once

// Positions and sizes are laid out in twips, 1440 to the inch. One logical
// pixel is 15 twips (96 dpi); Qt's high-DPI scaling maps logical pixels onto
// the screen's device pixels, so nothing here looks at the screen.

#include <QRect>

namespace ui::toolkit {

inline constexpr int TwipsPerPixel = 15;

// The window frame that outer widths in twips include, on either side.
inline constexpr int FrameTwips = 45;

// Rounds to the nearest pixel; a half pixel rounds up.
constexpr int PixelsFromTwips(int twips) {
    return (2 * twips + TwipsPerPixel) / (2 * TwipsPerPixel);
}

struct TwipsRect {
    int left;
    int top;
    int width;
    int height;
};

// Each of the four values is rounded on its own, so a control keeps the size
// its twips give whatever its position.
constexpr QRect PixelRect(TwipsRect r) {
    return {PixelsFromTwips(r.left), PixelsFromTwips(r.top), PixelsFromTwips(r.width),
            PixelsFromTwips(r.height)};
}

} // namespace ui::toolkit
