/*
 * Builds the calculator window from the layout tables and wires its events. The constructor runs a
 * fixed sequence: Make creates each control from its named layout row inside its container, the
 * lists are filled, the tab order and label buddies are set from the tables, and then the signals
 * are connected. The tab order and buddies find controls by object name, and the connections use
 * the member pointers, so both need every control that CreateControls makes and names.
 */
#include "ui/main/form1.h"

#include "alloys/alloy_catalogue.h"
#include "calc/count_text.h"
#include "encoding/utf8.h"
#include "ui/main/form1_layout.h"
#include "ui/toolkit/picture.h"
#include "ui/toolkit/window.h"

#include <string>
#include <type_traits>
#include <vector>

namespace ui::main {
namespace {

// The layout's colour on the palette role, or nothing when it is inherited.
void SetColour(QWidget& widget, QPalette::ColorRole role, const layout::Colour& colour) {
    // An inherited colour leaves the palette untouched, so the widget keeps what it takes from its
    // parent.
    if (colour.kind == layout::Colour::Kind::Inherited)
        return;
    QPalette palette = widget.palette();
    // A role colour is looked up in the widget's own current palette, so it copies whatever that
    // palette holds for the role.
    const QColor value = colour.kind == layout::Colour::Kind::Rgb ? QColor::fromRgb(colour.rgb)
                                                                  : palette.color(colour.role);
    palette.setColor(role, value);
    widget.setPalette(palette);
}

} // namespace

Форма1::Форма1(settings::SettingsStore& store, QWidget* parent)
    : toolkit::Window(toolkit::WindowRole::Frame, parent), store_(store) {
    setObjectName("Форма1");
    setWindowTitle(encoding::FromUtf8(layout::Caption));
    setWindowIcon(toolkit::PictureIcon(encoding::FromUtf8(layout::Icon)));
    setFont(layout::Font(layout::FontKind::Window));
    // The client size is the layout's twips converted to pixels, and the window is made fixed at
    // that size.
    toolkit::MakeFixedWindow(
        *this,
        toolkit::PixelRect({0, 0, layout::ClientWidthTwips, layout::ClientHeightTwips}).size());

    // The later steps look controls up by name or use the pointers CreateControls fills. Filling
    // Комбо3 and Список1 before ConnectEvents means no handler runs while they fill.
    CreateControls();
    FillLists();
    SetTabOrder();
    NameControlsForScreenReaders();
    ConnectEvents();
    ConnectKeyFilters();
    ConnectShortcuts();
    ConnectEstimate();

    // The start focus; the load's focus moves fail until the window is shown.
    Текст2->setFocus();
}

// Window falls through to the window itself. A container must be created before any control whose
// row names it.
QWidget& Форма1::ContainerWidget(layout::Container container) {
    switch (container) {
    case layout::Container::Frame:
        return *Рамка1;
    case layout::Container::PicturePanel:
        return *Рисунок1;
    case layout::Container::Window:
        break;
    }
    return *this;
}

// Creates the control with any extra arguments ahead of the parent, the container its row names,
// and applies the row's name, place, font, tooltip, accessible name and focus policy.
template <class Control, class... Arguments>
Control* Форма1::Make(std::string_view name, Arguments&&... arguments) {
    const layout::Control& row = layout::Find(name);
    QWidget& container = ContainerWidget(row.container);
    auto* control = new Control(std::forward<Arguments>(arguments)..., &container);

    control->setObjectName(encoding::FromUtf8(row.name));
    // The place is shifted by the container's contents rect, so positions count from the
    // container's inner area rather than its outer edge.
    control->setGeometry(
        toolkit::PixelRect(row.place).translated(container.contentsRect().topLeft()));
    // Only a font other than the window's is set; the rest inherit the one the constructor set.
    if (row.font != layout::FontKind::Window)
        control->setFont(layout::Font(row.font));
    if (!row.toolTip.empty())
        control->setToolTip(encoding::FromUtf8(row.toolTip));
    if (!row.accessibleName.empty())
        control->setAccessibleName(encoding::FromUtf8(row.accessibleName));
    // A control that can take focus but is no tab stop gets click focus, so a mouse click still
    // focuses it while Tab does not; controls with no focus stay so.
    if (row.tabStop)
        control->setFocusPolicy(Qt::StrongFocus);
    else if (control->focusPolicy() != Qt::NoFocus)
        control->setFocusPolicy(Qt::ClickFocus);

    // Each type sends the row's colour to its own palette role: label text, edit text, combo text
    // or button face. Other types get only the common settings.
    if constexpr (std::is_base_of_v<QLabel, Control>) {
        SetColour(*control, QPalette::WindowText, row.foreground);
        control->setText(encoding::FromUtf8(row.text));
        control->setAlignment(row.alignment);
    } else if constexpr (std::is_base_of_v<QLineEdit, Control>) {
        SetColour(*control, QPalette::Text, row.foreground);
        control->setText(encoding::FromUtf8(row.text));
        control->setAlignment(row.alignment);
    } else if constexpr (std::is_base_of_v<QComboBox, Control>) {
        SetColour(*control, QPalette::Text, row.foreground);
    } else if constexpr (std::is_base_of_v<toolkit::PictureButton, Control>) {
        SetColour(*control, QPalette::Button, row.face);
    }
    return control;
}

void Форма1::CreateControls() {
    using toolkit::ImageControl;
    using toolkit::PictureButton;
    using toolkit::TextBox;

    Рисунок1 = Make<toolkit::PicturePanel>("Рисунок1");
    // Image control i comes from the row Рисунок(i), takes i as its first argument and shows entry
    // 2·i of И0, so pictures 0 to 3 use entries 0, 2, 4 and 6.
    for (int i = 0; i < static_cast<int>(Рисунок.size()); ++i) {
        const std::string name =
            "Рисунок(" + calc::TextFromCount(static_cast<std::size_t>(i)) + ")";
        Рисунок[i] = Make<ImageControl>(name, i);
        Рисунок[i]->setPicture(encoding::FromUtf8(layout::И0[2 * i]));
    }
    Комманда1 = Make<PictureButton>("Комманда1");
    Комманда1->setPicture(encoding::FromUtf8(layout::AboutPicture));
    Комманда2 = Make<PictureButton>("Комманда2");
    Комманда2->setPicture(encoding::FromUtf8(layout::ClearPicture));
    Метка10 = Make<QLabel>("Метка10");
    Метка11 = Make<QLabel>("Метка11");
    Комбо3 = Make<toolkit::ComboBox>("Комбо3");
    Метка7 = Make<QLabel>("Метка7");
    Текст7 = Make<TextBox>("Текст7");
    // Made here, before the labels and boxes after it, so it exists when a later row names the
    // frame as its container.
    Рамка1 = Make<toolkit::EtchedFrame>("Рамка1");
    Метка2 = Make<QLabel>("Метка2");
    Текст2 = Make<TextBox>("Текст2");
    Метка3 = Make<QLabel>("Метка3");
    Текст3 = Make<TextBox>("Текст3");
    Метка4 = Make<QLabel>("Метка4");
    Текст4 = Make<TextBox>("Текст4");
    Метка5 = Make<QLabel>("Метка5");
    Текст5 = Make<TextBox>("Текст5");
    Метка6 = Make<QLabel>("Метка6");
    Текст6 = Make<TextBox>("Текст6");
    Метка1 = Make<QLabel>("Метка1");
    Текст1 = Make<TextBox>("Текст1");
    Метка8 = Make<QLabel>("Метка8");
    Текст8 = Make<TextBox>("Текст8");
    Комманда3 = Make<PictureButton>("Комманда3");
    Комманда3->setPicture(encoding::FromUtf8(layout::И2[0]));
    Список1 = Make<toolkit::ListBox>("Список1");
}

void Форма1::FillLists() {
    // One entry per decimals count from 0 to DecimalsEntries − 1, each with 0 as its item data.
    for (int decimals = 0; decimals < layout::DecimalsEntries; ++decimals)
        Комбо3->addItem(encoding::FromUtf8(calc::TextFromCount(static_cast<std::size_t>(decimals))),
                        0);
    // The first entry added became current; as created, none is.
    Комбо3->setCurrentIndex(-1);
    // The edit text comes from the layout row, not from any entry.
    Комбо3->setEditText(encoding::FromUtf8(layout::Find("Комбо3").text));

    // One list row per catalogue alloy, in catalogue order, each with 0 as its user-role data.
    for (const alloys::Alloy& alloy : alloys::AlloyCatalogue) {
        auto* item = new QListWidgetItem(encoding::FromUtf8(alloy.listText), Список1);
        item->setData(Qt::UserRole, 0);
    }
}

void Форма1::SetTabOrder() {
    for (const layout::Control& row : layout::WithTabIndex()) {
        // Relies on Make having given every control its row's name as object name.
        auto* control = findChild<QWidget*>(encoding::FromUtf8(row.name));
        if (control->focusPolicy() != Qt::NoFocus)
            tabOrder_.add(*control, row.tabIndex, row.tabStop);
    }
}

// Links each label to its control by object name, so the label names the control for screen
// readers and its mnemonic moves focus there.
void Форма1::NameControlsForScreenReaders() {
    for (const layout::Buddy& buddy : layout::Buddies)
        findChild<QLabel*>(encoding::FromUtf8(buddy.label))
            ->setBuddy(findChild<QWidget*>(encoding::FromUtf8(buddy.control)));
}

void Форма1::ConnectEvents() {
    // A picture's click passes its index to SelectShape with Текст2 as focus target; the panel's
    // keys go through StepShape instead.
    for (toolkit::ImageControl* picture : Рисунок)
        connect(picture, &toolkit::ImageControl::clicked, this,
                [this](int i) { SelectShape(i, *Текст2); });
    connect(Рисунок1, &toolkit::PicturePanel::stepped, this,
            [this](toolkit::PicturePanel::Step step) { StepShape(step); });
    connect(Комманда1, &QAbstractButton::clicked, this, [this] { aboutWindow_.Show(); });
    connect(Комманда2, &QAbstractButton::clicked, this, [this] { ClearInputs(); });
    connect(Комманда3, &QAbstractButton::clicked, this, [this] { Knopka(); });
    // A decimals pick and any text change in the six input boxes recompute through AA, so text set
    // from code recomputes too.
    connect(Комбо3, &QComboBox::activated, this, [this] { AA(); });
    connect(Список1, &QListWidget::currentRowChanged, this, [this] { AlloySelected(); });
    for (const calc::PipeInput input : calc::AllPipeInputs)
        connect(InputBox(input), &QLineEdit::textChanged, this, [this] { AA(); });
}

toolkit::TextBox* Форма1::InputBox(calc::PipeInput input) const {
    // Each input maps to one box from Текст2 to Текст7; nullptr is returned for an input not
    // listed.
    switch (input) {
    case calc::PipeInput::MainDimension:
        return Текст2;
    case calc::PipeInput::Height:
        return Текст3;
    case calc::PipeInput::Wall:
        return Текст4;
    case calc::PipeInput::CornerRadius:
        return Текст5;
    case calc::PipeInput::Length:
        return Текст6;
    case calc::PipeInput::Count:
        return Текст7;
    }
    return nullptr;
}

bool Форма1::focusNextPrevChild(bool next) {
    // The window's own tab order is asked first, from the focused widget in the requested
    // direction. Qt's default runs only when there is no focused widget or the order gives no next
    // control.
    if (const QWidget* from = focusWidget())
        if (QWidget* to = tabOrder_.next(*from, next)) {
            // The reason tells the target whether focus arrived by Tab or Shift+Tab.
            to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    return QWidget::focusNextPrevChild(next);
}

} // namespace ui::main
