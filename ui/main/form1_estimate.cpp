// The calculator window's side of the list: what it shows, taken as a
// position, and a position brought back into its controls.

#include "calc/shape_inputs.h"
#include "encoding/utf8.h"
#include "ui/main/form1.h"
#include "ui/main/form1_menu.h"
#include "ui/sheet/list_core.h"

namespace ui::main {
namespace {

std::string Utf8(const QString& text) {
    return encoding::ToUtf8(text);
}

QLabel* InputCaption(const Форма1& form, calc::PipeInput input) {
    switch (input) {
    case calc::PipeInput::MainDimension:
        return form.Метка2;
    case calc::PipeInput::Height:
        return form.Метка3;
    case calc::PipeInput::Wall:
        return form.Метка4;
    case calc::PipeInput::CornerRadius:
        return form.Метка5;
    case calc::PipeInput::Length:
        return form.Метка6;
    case calc::PipeInput::Count:
        return form.Метка7;
    }
    return nullptr;
}

} // namespace

std::string CalculatorSnapshot::fault() const {
    const core::PositionValues values = core::EvaluatePosition(position);
    if (!values.valid())
        return core::PositionFaultText(position, values);
    if (mass.empty())
        return "Нет результатов расчёта";
    return {};
}

CalculatorSnapshot Форма1::Snapshot() const {
    CalculatorSnapshot snapshot;
    const auto shape = static_cast<calc::ShapeKind>(ShapeKind);
    core::Position& position = snapshot.position;
    position.shape = shape;
    for (const calc::PipeInput input : calc::AllPipeInputs) {
        if (!calc::UsesInput(shape, input))
            continue;
        position.input(input) = Utf8(InputBox(input)->text());
        snapshot.captions[static_cast<std::size_t>(input)] =
            Utf8(InputCaption(*this, input)->text());
    }
    if (Список1->currentRow() >= 0)
        position.alloy = static_cast<std::size_t>(Список1->currentRow());
    position.decimals = Utf8(Комбо3->currentText());
    snapshot.mass = Utf8(Текст8->text());
    return snapshot;
}

// Through the controls' own events, in the order a user would go: the shape
// picture's click, the boxes, the alloy list, the decimals. Boxes the shape
// does not read keep their texts, as they do when the user picks a shape.
void Форма1::ShowPosition(const core::Position& position) {
    const calc::ShapeKind shape = position.shape.value_or(calc::ShapeKind::Round);
    SelectShape(static_cast<int>(shape), *Текст2);
    for (const calc::PipeInput input : calc::AllPipeInputs) {
        if (calc::UsesInput(shape, input))
            InputBox(input)->setText(encoding::FromUtf8(position.input(input)));
    }
    Список1->setCurrentRow(position.alloy ? static_cast<int>(*position.alloy) : -1);
    Комбо3->setEditText(encoding::FromUtf8(position.decimals));
    AA();
}

void Форма1::ConnectEstimate() {
    estimateMenu_ = new EstimateMenu(*this);
}

} // namespace ui::main
