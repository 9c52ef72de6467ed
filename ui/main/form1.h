#pragma once

// The calculator window Форма1.
//
// The constructor builds every control from the layout tables
// (form1_layout.cpp). Behaviour lives in the window's event handlers, which
// call its public procedures: AA recomputes the two results, Nadpis fits the
// captions and fields to the shape, Risunok the shape pictures, Knopka toggles
// the alloy list. The window's state is the contents of its controls plus
// ShapeKind, Density and AlloyListHidden.
//
// Every event that code raises by setting a text or the list's position runs
// at once, nested in the call that set it, before the caller's next step; the
// load and the clearing rely on that order. The settings store is read once,
// by Load before the window is first shown, and written once, when it closes.

#include "calc/pipe.h"
#include "estimate/list/position.h"
#include "settings/settings_store.h"
#include "ui/about/about_window.h"
#include "ui/main/calculator_snapshot.h"
#include "ui/sheet/list_core.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/containers.h"
#include "ui/toolkit/image_control.h"
#include "ui/toolkit/list_box.h"
#include "ui/toolkit/picture_button.h"
#include "ui/toolkit/tab_order.h"
#include "ui/toolkit/text_box.h"
#include "ui/toolkit/window.h"

#include <QLabel>
#include <QWidget>
#include <array>
#include <cstdint>
#include <string_view>

namespace ui::main {

namespace layout {
enum class Container;
}
class EstimateMenu;

class Форма1 : public toolkit::Window {
public:
    explicit Форма1(settings::SettingsStore& store, QWidget* parent = nullptr);

    // Sets the colours, restores the stored state and brings the captions,
    // pictures, the list and the results up to date.
    void Load();

    void AA();
    void Nadpis();
    void Risunok();
    void Knopka();

    // The list's view of the window (form1_estimate.cpp): what it shows now,
    // and a position brought into its controls through their own events.
    CalculatorSnapshot Snapshot() const;
    void ShowPosition(const core::Position& position);

    std::uint8_t ShapeKind = 0;       // 0 round, 1 square, 2 rectangular, 3 given area
    double Density = 0.0;             // g/cm³ of the selected alloy
    std::int16_t AlloyListHidden = 0; // 1 while the alloy list is hidden

    toolkit::PicturePanel* Рисунок1 = nullptr;
    std::array<toolkit::ImageControl*, 4> Рисунок{};
    toolkit::PictureButton* Комманда1 = nullptr;
    toolkit::PictureButton* Комманда2 = nullptr;
    QLabel* Метка10 = nullptr;
    QLabel* Метка11 = nullptr;
    toolkit::ComboBox* Комбо3 = nullptr;
    QLabel* Метка7 = nullptr;
    toolkit::TextBox* Текст7 = nullptr;
    toolkit::EtchedFrame* Рамка1 = nullptr;
    QLabel* Метка2 = nullptr;
    toolkit::TextBox* Текст2 = nullptr;
    QLabel* Метка3 = nullptr;
    toolkit::TextBox* Текст3 = nullptr;
    QLabel* Метка4 = nullptr;
    toolkit::TextBox* Текст4 = nullptr;
    QLabel* Метка5 = nullptr;
    toolkit::TextBox* Текст5 = nullptr;
    QLabel* Метка6 = nullptr;
    toolkit::TextBox* Текст6 = nullptr;
    QLabel* Метка1 = nullptr;
    toolkit::TextBox* Текст1 = nullptr;
    QLabel* Метка8 = nullptr;
    toolkit::TextBox* Текст8 = nullptr;
    toolkit::PictureButton* Комманда3 = nullptr;
    toolkit::ListBox* Список1 = nullptr;

protected:
    // Tab and Shift+Tab follow the TabIndex order from every control.
    bool focusNextPrevChild(bool next) override;
    // The unload: stores the state; the closing is never cancelled.
    void closeEvent(QCloseEvent* event) override;

private:
    template <class Control, class... Arguments>
    Control* Make(std::string_view name, Arguments&&... arguments);
    QWidget& ContainerWidget(layout::Container container);
    void CreateControls();
    void FillLists();
    void SetTabOrder();
    void NameControlsForScreenReaders();
    void ConnectEvents();
    void ConnectKeyFilters();
    void ConnectShortcuts();
    void ConnectEstimate();

    // The click on a shape picture: the focus goes to Текст2. The keys of the
    // picture panel run the same steps but leave the focus in the panel.
    void SelectShape(int index, QWidget& focus);
    void StepShape(toolkit::PicturePanel::Step step);
    void ClearInputs();
    void AlloySelected();

    // The box Текст2 to Текст7 that holds each of the calculation's inputs.
    toolkit::TextBox* InputBox(calc::PipeInput input) const;

    settings::SettingsStore& store_;
    about::AboutWindow aboutWindow_;
    toolkit::TabOrder tabOrder_;
    EstimateMenu* estimateMenu_ = nullptr; // a child of the window
};

} // namespace ui::main
