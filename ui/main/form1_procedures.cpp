#include "alloys/alloy_selection.h"
#include "calc/pipe.h"
#include "ui/main/form1.h"
#include "ui/main/form1_layout.h"
#include "ui/toolkit/focus.h"
#include "ui/toolkit/window.h"

namespace ui {
namespace {

std::string Utf8(const QString& text) {
    return text.toStdString();
}

// The caption and the fields that each shape asks for, indexed by ShapeKind.
struct ShapeFields {
    std::string_view mainCaption; // Метка2
    bool height;                  // Метка3, Текст3
    bool cornerRadius;            // Метка5, Текст5
    bool wall;                    // Метка4, Текст4
    bool lateralArea;             // Метка1, Текст1
};

constexpr std::array<ShapeFields, 4> Shapes = {{
    {"Диаметр, мм", false, false, true, true},
    {"Сторона, мм", false, true, true, true},
    {"Ширина, мм", true, true, true, true},
    {"Площадь сеч., мм.кв.", false, false, false, false},
}};

constexpr std::string_view HeightCaption = "Высота, мм";

} // namespace

void Форма1::AA() {
    try {
        const calc::PipeResults results = calc::ComputePipe({
            .shape = static_cast<calc::ShapeKind>(ShapeKind),
            .density = Density,
            .mainDimension = Utf8(Текст2->text()),
            .height = Utf8(Текст3->text()),
            .wall = Utf8(Текст4->text()),
            .cornerRadius = Utf8(Текст5->text()),
            .length = Utf8(Текст6->text()),
            .count = Utf8(Текст7->text()),
            .decimals = Utf8(Комбо3->currentText()),
        });
        if (results.lateralArea)
            Текст1->setText(QString::fromStdString(*results.lateralArea));
        Текст8->setText(QString::fromStdString(results.mass));
    } catch (...) {
        Текст1->clear();
        Текст8->clear();
    }
}

void Форма1::Nadpis() {
    for (QWidget* control : {static_cast<QWidget*>(Метка1), static_cast<QWidget*>(Текст1),
                             static_cast<QWidget*>(Метка4), static_cast<QWidget*>(Текст4)})
        control->setVisible(true);

    const ShapeFields& shape = Shapes.at(ShapeKind);
    Метка2->setText(Text(shape.mainCaption));
    if (shape.height)
        Метка3->setText(Text(HeightCaption));
    Метка3->setVisible(shape.height);
    Текст3->setVisible(shape.height);
    Метка5->setVisible(shape.cornerRadius);
    Текст5->setVisible(shape.cornerRadius);
    Метка4->setVisible(shape.wall);
    Текст4->setVisible(shape.wall);
    Метка1->setVisible(shape.lateralArea);
    Текст1->setVisible(shape.lateralArea);
}

void Форма1::Risunok() {
    for (std::size_t k = 0; k < Рисунок.size(); ++k) {
        const bool selected = k == ShapeKind;
        Рисунок[k]->setPicture(Text(layout::И0[2 * k + (selected ? 1 : 0)]));
    }
}

void Форма1::Knopka() {
    try {
        const bool hide = AlloyListHidden == 0;
        Список1->setVisible(!hide);
        toolkit::SetOuterWidth(*this,
                               hide ? layout::NarrowOuterWidthTwips : layout::WideOuterWidthTwips);
        Комманда3->setPicture(Text(layout::И2[hide ? 0 : 1]));
        Комманда3->setToolTip(Text(hide ? layout::ShowListToolTip : layout::HideListToolTip));
        AlloyListHidden = hide ? 1 : 0;
        toolkit::MoveFocus(hide ? static_cast<QWidget&>(*Текст2) : *Список1);
    } catch (...) {
        // The focus move fails while the load runs, before the window is
        // shown; it is the last step, so the toggle is complete by then.
    }
}

void Форма1::SelectShape(int index) {
    ShapeKind = static_cast<std::uint8_t>(index);
    for (std::size_t k = 0; k < Рисунок.size(); ++k)
        Рисунок[k]->setBorder(k == ShapeKind);
    Nadpis();
    toolkit::MoveFocus(*Текст2);
    Risunok();
    AA();
}

void Форма1::ClearInputs() {
    Текст7->setText("1");
    Текст1->setText("");
    for (toolkit::TextBox* box : {Текст2, Текст3, Текст4, Текст5, Текст6})
        box->setText("");
    Текст8->setText("");
    toolkit::MoveFocus(*Текст2);
}

void Форма1::AlloySelected() {
    const alloys::AlloySelection selection =
        alloys::SelectAlloy(Список1->currentRow(), Utf8(Список1->selectedText()), Density);
    Density = selection.density;
    Метка10->setText(QString::fromStdString(selection.caption));
    AA();
}

} // namespace ui
