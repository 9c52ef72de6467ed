#pragma once

// The calculator window as it is created: its frame, fonts and pictures, and
// one row per control with its place in twips, text, colours, alignment and
// focus. The window's constructor walks these tables; nothing here changes
// while the program runs.

#include "ui/toolkit/twips.h"

#include <QFont>
#include <QPalette>
#include <QRgb>
#include <array>
#include <string_view>
#include <vector>

namespace ui::main::layout {

inline constexpr std::string_view Caption = "Масса и площадь AL труб";
inline constexpr std::string_view Icon = ":/icon.svg";

inline constexpr int ClientWidthTwips = 6135;
inline constexpr int ClientHeightTwips = 5610;
// Outer widths, frame included, with the alloy list shown and hidden.
inline constexpr int WideOuterWidthTwips = 6225;
inline constexpr int NarrowOuterWidthTwips = 4000;

// The colours that the load gives the window and the frame Рамка1.
inline constexpr QRgb LoadedWindowBackground = qRgb(248, 250, 250);
inline constexpr QRgb LoadedFrameBackground = qRgb(240, 240, 240);

inline constexpr std::string_view ShowListToolTip = "Показать список сплавов";
inline constexpr std::string_view HideListToolTip = "Скрыть список сплавов";

// Picture stores. И0(2k) is the plain and И0(2k+1) the highlighted picture
// of shape k; И2(0) points right (the list is hidden), И2(1) left.
inline constexpr std::array<std::string_view, 8> И0 = {
    ":/shapes/round_normal.svg",       ":/shapes/round_selected.svg",
    ":/shapes/square_normal.svg",      ":/shapes/square_selected.svg",
    ":/shapes/rectangular_normal.svg", ":/shapes/rectangular_selected.svg",
    ":/shapes/area_normal.svg",        ":/shapes/area_selected.svg",
};
inline constexpr std::array<std::string_view, 2> И2 = {":/buttons/arrow_right.svg",
                                                       ":/buttons/arrow_left.svg"};
inline constexpr std::string_view AboutPicture = ":/buttons/about.svg";
inline constexpr std::string_view ClearPicture = ":/buttons/clear.svg";

// Entries "0" to "15" of the decimals box Комбо3.
inline constexpr int DecimalsEntries = 16;

enum class Container { Window, Frame, PicturePanel };

// A colour as the layout gives it: inherited, an RGB value, or a colour of
// the desktop's palette.
struct Colour {
    enum class Kind { Inherited, Rgb, System };
    Kind kind = Kind::Inherited;
    QRgb rgb = 0;
    QPalette::ColorRole role = QPalette::NoRole;
};

constexpr Colour Rgb(int red, int green, int blue) {
    return {Colour::Kind::Rgb, qRgb(red, green, blue), QPalette::NoRole};
}
constexpr Colour System(QPalette::ColorRole role) {
    return {Colour::Kind::System, 0, role};
}

enum class FontKind {
    Window,       // "MS Sans Serif" 9.75 pt bold, as the window's
    AlloyCaption, // the window's, underlined
    AboutButton,  // 12 pt bold; the button shows no caption, so it shows nowhere
};

struct Control {
    std::string_view name; // also the Qt object name
    Container container;
    toolkit::TwipsRect place; // in the container's client area
    std::string_view text = {};
    Colour foreground = {}; // text colour
    Colour face = {};       // button face colour
    Qt::Alignment alignment = {};
    FontKind font = FontKind::Window;
    int tabIndex = -1;
    bool tabStop = false;
    std::string_view toolTip = {};
    std::string_view accessibleName = {}; // where no label or tool-tip names it
};

// Throws std::out_of_range for a name that has no row.
const Control& Find(std::string_view name);

// Every control that has a TabIndex, tab stop or not.
std::vector<Control> WithTabIndex();

// Each label with the box it names, for screen readers.
struct Buddy {
    std::string_view label;
    std::string_view control;
};
extern const std::array<Buddy, 9> Buddies;

QFont Font(FontKind kind);

} // namespace ui::main::layout
