/*
 * Holds the tables the window is built from: a Control row for each control, in order from top to
 * bottom with each container ahead of its controls, and the label-to-box pairs in Buddies. Find
 * looks a row up by its name, WithTabIndex copies the rows that carry a tab index, and Font turns
 * a FontKind into a font from the toolkit. Nothing in these tables changes at run time, so the
 * order of Controls is also the order that both lookups see.
 */
#include "ui/main/form1_layout.h"

#include "ui/toolkit/fonts.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace ui::main::layout {
namespace {

// Labels sit at the top left, input boxes are centred and result boxes are set right.
constexpr Qt::Alignment Label = Qt::AlignLeft | Qt::AlignTop;
constexpr Qt::Alignment Centred = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr Qt::Alignment Right = Qt::AlignRight | Qt::AlignVCenter;
// Maroon colours the decimals and count rows, and Navy colours the dimension rows inside the frame
// Рамка1.
constexpr Colour Maroon = Rgb(64, 0, 0);
constexpr Colour Navy = Rgb(0, 0, 128);

using enum Container;

// From top to bottom. A container's row comes before those of its controls.
constexpr std::array Controls = std::to_array<Control>({
    {.name = "Рисунок1",
     .container = Window,
     .place = {120, 120, 3200, 975},
     .tabIndex = 17,
     .tabStop = true,
     .accessibleName = "Форма сечения"},
    {.name = "Рисунок(0)",
     .container = PicturePanel,
     .place = {40, 120, 720, 660},
     .accessibleName = "Круглая труба"},
    {.name = "Рисунок(1)",
     .container = PicturePanel,
     .place = {840, 120, 720, 660},
     .accessibleName = "Квадратная труба"},
    {.name = "Рисунок(2)",
     .container = PicturePanel,
     .place = {1600, 120, 720, 660},
     .accessibleName = "Прямоугольная труба"},
    {.name = "Рисунок(3)",
     .container = PicturePanel,
     .place = {2400, 120, 660, 675},
     .accessibleName = "Площадь сечения"},
    {.name = "Комманда1",
     .container = Window,
     .place = {3360, 120, 495, 410},
     .face = Rgb(192, 255, 192),
     .font = FontKind::AboutButton,
     .tabIndex = 15,
     .toolTip = "О программе"},
    {.name = "Комманда2",
     .container = Window,
     .place = {3360, 650, 495, 420},
     .face = System(QPalette::Button),
     .tabIndex = 23,
     .toolTip = "Очистить параметры"},
    {.name = "Метка10",
     .container = Window,
     .place = {120, 1200, 3855, 375},
     .text = "Сплав . . .",
     .foreground = Rgb(192, 0, 0),
     .alignment = Label,
     .font = FontKind::AlloyCaption,
     .tabIndex = 18},
    {.name = "Метка11",
     .container = Window,
     .place = {120, 1605, 2775, 255},
     .text = "Знаков после запятой",
     .foreground = Maroon,
     .alignment = Label,
     .tabIndex = 14},
    // Named outright, as its label names it: Qt on Linux would announce a combo
    // box by its text ("2"), the toolkit's combo box by this name.
    {.name = "Комбо3",
     .container = Window,
     .place = {2880, 1560, 855, 360},
     .text = "Комбо3",
     .foreground = Maroon,
     .tabIndex = 5,
     .accessibleName = "Знаков после запятой"},
    {.name = "Метка7",
     .container = Window,
     .place = {120, 1965, 2415, 255},
     .text = "Количество труб",
     .foreground = Maroon,
     .alignment = Label,
     .tabIndex = 20},
    {.name = "Текст7",
     .container = Window,
     .place = {2880, 1920, 855, 360},
     .text = "Текст7",
     .foreground = Maroon,
     .alignment = Centred,
     .tabIndex = 19},
    {.name = "Рамка1", .container = Window, .place = {120, 2280, 3735, 2175}, .tabIndex = 6},
    {.name = "Метка2",
     .container = Frame,
     .place = {120, 240, 2415, 255},
     .text = "Диаметр",
     .foreground = Navy,
     .alignment = Label,
     .tabIndex = 7},
    {.name = "Текст2",
     .container = Frame,
     .place = {2520, 240, 1095, 360},
     .text = "Текст2",
     .foreground = Navy,
     .alignment = Centred,
     .tabIndex = 0,
     .tabStop = true},
    {.name = "Метка3",
     .container = Frame,
     .place = {120, 645, 2535, 255},
     .text = "Сторона 2",
     .foreground = Navy,
     .alignment = Label,
     .tabIndex = 8},
    {.name = "Текст3",
     .container = Frame,
     .place = {2520, 600, 1095, 360},
     .text = "Текст3",
     .foreground = Navy,
     .alignment = Centred,
     .tabIndex = 1,
     .tabStop = true},
    {.name = "Метка4",
     .container = Frame,
     .place = {120, 1030, 2295, 255},
     .text = "Стенка, мм",
     .foreground = Navy,
     .alignment = Label,
     .tabIndex = 9},
    {.name = "Текст4",
     .container = Frame,
     .place = {2520, 960, 1095, 360},
     .text = "Текст4",
     .foreground = Navy,
     .alignment = Centred,
     .tabIndex = 2,
     .tabStop = true},
    {.name = "Метка5",
     .container = Frame,
     .place = {120, 1440, 2415, 255},
     .text = "Радиус, мм",
     .foreground = Navy,
     .alignment = Label,
     .tabIndex = 10},
    {.name = "Текст5",
     .container = Frame,
     .place = {2520, 1320, 1095, 360},
     .text = "Текст5",
     .foreground = Navy,
     .alignment = Centred,
     .tabIndex = 3,
     .tabStop = true},
    {.name = "Метка6",
     .container = Frame,
     .place = {120, 1800, 2415, 255},
     .text = "Длина, мм",
     .foreground = Navy,
     .alignment = Label,
     .tabIndex = 11},
    {.name = "Текст6",
     .container = Frame,
     .place = {2520, 1680, 1095, 360},
     .text = "Текст6",
     .foreground = Navy,
     .alignment = Centred,
     .tabIndex = 4,
     .tabStop = true},
    {.name = "Метка1",
     .container = Window,
     .place = {120, 4605, 1455, 255},
     .text = "S бок, мм.кв.",
     .foreground = System(QPalette::ButtonText),
     .alignment = Label,
     .tabIndex = 22},
    {.name = "Текст1",
     .container = Window,
     .place = {1560, 4560, 2295, 360},
     .text = "Текст1",
     .foreground = System(QPalette::Text),
     .alignment = Right,
     .tabIndex = 21},
    {.name = "Метка8",
     .container = Window,
     .place = {120, 5085, 1215, 255},
     .text = "Масса, кг",
     .foreground = System(QPalette::ButtonText),
     .alignment = Label,
     .tabIndex = 12},
    {.name = "Текст8",
     .container = Window,
     .place = {1560, 5040, 1695, 360},
     .text = "Текст8",
     .foreground = System(QPalette::Text),
     .alignment = Right,
     .tabIndex = 13},
    {.name = "Комманда3",
     .container = Window,
     .place = {3360, 5000, 495, 430},
     .face = System(QPalette::Button),
     .tabIndex = 24},
    {.name = "Список1",
     .container = Window,
     .place = {3960, 120, 2055, 5340},
     .tabIndex = 16,
     .tabStop = true,
     .accessibleName = "Список сплавов"},
});

} // namespace

// One pair for each label that names a box, and each of the eighteen names here has a row in
// Controls; Метка10, the pictures, the frame and the buttons are in no pair.
const std::array<Buddy, 9> Buddies = {{
    {"Метка11", "Комбо3"},
    {"Метка7", "Текст7"},
    {"Метка2", "Текст2"},
    {"Метка3", "Текст3"},
    {"Метка4", "Текст4"},
    {"Метка5", "Текст5"},
    {"Метка6", "Текст6"},
    {"Метка1", "Текст1"},
    {"Метка8", "Текст8"},
}};

// The names in Controls are all different, so the first match is the only match.
const Control& Find(std::string_view name) {
    // The projection compares the name with each row's name field in turn.
    const auto row = std::ranges::find(Controls, name, &Control::name);
    // An unknown name throws, with the name in the message; no default row is returned.
    if (row == Controls.end())
        throw std::out_of_range("no control " + std::string(name) + " in the layout");
    // The reference points into the constant table and stays valid for the whole run.
    return *row;
}

// Of the 29 rows, the pictures Рисунок(0) to Рисунок(3) have no tabIndex and are dropped. The
// other 25 use the indexes 0 to 24, each one once, but they come out in table order, not index
// order. Seven of them are tab stops: Рисунок1, Текст2 to Текст6 and Список1.
std::vector<Control> WithTabIndex() {
    std::vector<Control> rows;
    std::ranges::copy_if(Controls, std::back_inserter(rows),
                         [](const Control& row) { return row.tabIndex >= 0; });
    return rows;
}

// AboutButton gets 12 pt and every other kind 9.75 pt. Every kind is bold, and only AlloyCaption
// is underlined.
QFont Font(FontKind kind) {
    return toolkit::SansSerifFont(kind == FontKind::AboutButton ? 12.0 : 9.75, true,
                                  kind == FontKind::AlloyCaption);
}

} // namespace ui::main::layout
