/*
 * These procedures keep the window's controls in step with three members: ShapeKind, the chosen
 * shape index; Density, set by the alloy choice; and AlloyListHidden, the list flag. Changing the
 * shape goes through SelectShape, which sets borders, captions, focus and pictures and then
 * recomputes. Picking an alloy updates Density and recomputes. AA always runs last, because it
 * reads the members and every box as they stand and writes both result boxes.
 */
#include "alloys/alloy_selection.h"
#include "calc/pipe.h"
#include "calc/shape_inputs.h"
#include "encoding/utf8.h"
#include "ui/main/form1.h"
#include "ui/main/form1_layout.h"
#include "ui/toolkit/focus.h"
#include "ui/toolkit/window.h"

#include <algorithm>

namespace ui::main {
namespace {

constexpr std::string_view HeightCaption = "Высота, мм";

} // namespace

void Форма1::AA() {
    try {
        calc::PipeInputs inputs{.shape = static_cast<calc::ShapeKind>(ShapeKind),
                                .density = Density};
        std::array<std::string, calc::PipeInputCount> texts;
        for (const calc::PipeInput input : calc::AllPipeInputs) {
            // Every box's text goes in, including boxes the current shape does not use.
            std::string& text = texts[static_cast<std::size_t>(input)];
            text = encoding::ToUtf8(InputBox(input)->text());
            calc::InputText(inputs, input) = text;
        }
        const std::string decimals = encoding::ToUtf8(Комбо3->currentText());
        inputs.decimals = decimals;

        const calc::PipeResults results = calc::ComputePipe(inputs);
        // A shape with no lateral area leaves Текст1 with its previous text.
        if (results.lateralArea)
            Текст1->setText(encoding::FromUtf8(*results.lateralArea));
        Текст8->setText(encoding::FromUtf8(results.mass));
    } catch (...) {
        Текст1->clear();
        Текст8->clear();
    }
}

void Форма1::Nadpis() {
    // All four are made visible first, and then the checks below set the final visibility of each
    // pair.
    for (QWidget* control : {static_cast<QWidget*>(Метка1), static_cast<QWidget*>(Текст1),
                             static_cast<QWidget*>(Метка4), static_cast<QWidget*>(Текст4)})
        control->setVisible(true);

    const auto shape = static_cast<calc::ShapeKind>(ShapeKind);
    const bool height = calc::UsesInput(shape, calc::PipeInput::Height);
    const bool cornerRadius = calc::UsesInput(shape, calc::PipeInput::CornerRadius);
    const bool wall = calc::UsesInput(shape, calc::PipeInput::Wall);
    const bool lateralArea = calc::HasLateralArea(shape);
    Метка2->setText(encoding::FromUtf8(calc::MainDimensionCaption(shape)));
    // Метка3 gets the height caption only for shapes that read a height; when hidden, it keeps its
    // last caption.
    if (height)
        Метка3->setText(encoding::FromUtf8(HeightCaption));
    Метка3->setVisible(height);
    Текст3->setVisible(height);
    Метка5->setVisible(cornerRadius);
    Текст5->setVisible(cornerRadius);
    Метка4->setVisible(wall);
    Текст4->setVisible(wall);
    Метка1->setVisible(lateralArea);
    Текст1->setVisible(lateralArea);
}

void Форма1::Risunok() {
    for (std::size_t k = 0; k < Рисунок.size(); ++k) {
        // Picture k takes И0 entry 2k, or entry 2k+1 when k is the chosen shape. For ShapeKind 2,
        // the four panels show entries 0, 2, 5 and 6.
        const bool selected = k == ShapeKind;
        Рисунок[k]->setPicture(encoding::FromUtf8(layout::И0[2 * k + (selected ? 1 : 0)]));
    }
}

void Форма1::Knopka() {
    try {
        // A value of 1 means the list is hidden. Starting from 0, the call hides the list and
        // stores 1; starting from 1, it shows the list and stores 0. Each call flips the value.
        const bool hide = AlloyListHidden == 0;
        Список1->setVisible(!hide);
        toolkit::SetOuterWidth(*this,
                               hide ? layout::NarrowOuterWidthTwips : layout::WideOuterWidthTwips);
        Комманда3->setPicture(encoding::FromUtf8(layout::И2[hide ? 0 : 1]));
        Комманда3->setToolTip(
            encoding::FromUtf8(hide ? layout::ShowListToolTip : layout::HideListToolTip));
        AlloyListHidden = hide ? 1 : 0;
        // Focus goes to the first dimension box when the list is hidden and to the list when it is
        // shown.
        toolkit::MoveFocus(hide ? static_cast<QWidget&>(*Текст2) : *Список1);
    } catch (...) {
        // The focus move fails while the load runs, before the window is
        // shown; it is the last step, so the toggle is complete by then.
    }
}

void Форма1::SelectShape(int index, QWidget& focus) {
    // The index is used as given; StepShape is the caller that keeps it between 0 and the last
    // picture.
    ShapeKind = static_cast<std::uint8_t>(index);
    for (std::size_t k = 0; k < Рисунок.size(); ++k)
        Рисунок[k]->setBorder(k == ShapeKind);
    Nadpis();
    toolkit::MoveFocus(focus);
    Risunok();
    // AA runs after ShapeKind, the visible rows and the pictures are all set, so it computes for
    // the new shape.
    AA();
}

void Форма1::StepShape(toolkit::PicturePanel::Step step) {
    using enum toolkit::PicturePanel::Step;
    const int last = static_cast<int>(Рисунок.size()) - 1;
    int index = 0;
    switch (step) {
    case Previous:
        // ShapeKind promotes to int, so at the first shape ShapeKind - 1 is -1 and std::max keeps
        // the index at 0. In the same way, Next from the last shape stays at the last.
        index = std::max(ShapeKind - 1, 0);
        break;
    case Next:
        index = std::min(ShapeKind + 1, last);
        break;
    case First:
        index = 0;
        break;
    case Last:
        index = last;
        break;
    }
    SelectShape(index, *Рисунок1);
}

void Форма1::ClearInputs() {
    // The count goes back to 1, and the dimension boxes and both results are emptied; nothing is
    // recomputed here.
    Текст7->setText("1");
    Текст1->setText("");
    for (toolkit::TextBox* box : {Текст2, Текст3, Текст4, Текст5, Текст6})
        box->setText("");
    Текст8->setText("");
    toolkit::MoveFocus(*Текст2);
}

void Форма1::AlloySelected() {
    // SelectAlloy gets the current row, its text and the present density, and it returns the
    // density and caption to use; AA then recomputes with the new density.
    const alloys::AlloySelection selection = alloys::SelectAlloy(
        Список1->currentRow(), encoding::ToUtf8(Список1->selectedText()), Density);
    Density = selection.density;
    Метка10->setText(encoding::FromUtf8(selection.caption));
    AA();
}

} // namespace ui::main
