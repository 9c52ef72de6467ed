/*
 * Load gives the window its colours and stored settings, and then calls the same procedures that a
 * user's actions would run. closeEvent gathers the shape, alloy row, box texts, decimals and list
 * flag back into the store and then accepts the close. The steps in Load have a set order: the
 * shape, boxes and decimals are filled before Nadpis and AA read them, and the list flag is set
 * before Knopka flips it.
 */
#include "calc/number_text.h"
#include "encoding/utf8.h"
#include "ui/main/form1.h"
#include "ui/main/form1_layout.h"
#include "ui/toolkit/window.h"

#include <QCloseEvent>

namespace ui::main {

void Форма1::Load() {
    toolkit::SetBackgroundColour(*this, QColor::fromRgb(layout::LoadedWindowBackground));
    toolkit::SetBackgroundColour(*Рамка1, QColor::fromRgb(layout::LoadedFrameBackground));

    const settings::SettingsValues stored = store_.load();
    // Inverted, so that Knopka below turns it back and shows or hides the list.
    AlloyListHidden = stored.alloyListHidden == 0 ? 1 : 0;
    Список1->setCurrentRow(stored.alloyPosition);
    ShapeKind = stored.shapeKind;
    Рисунок.at(ShapeKind)->setBorder(true);
    Risunok();
    for (const calc::PipeInput input : calc::AllPipeInputs)
        InputBox(input)->setText(stored.text(input));
    // If no decimals value is stored, the box shows the text of 0.
    Комбо3->setEditText(encoding::FromUtf8(calc::TextFromNumber(stored.decimals.value_or(0.0))));

    Nadpis();
    Knopka();
    AA();
}

void Форма1::closeEvent(QCloseEvent* event) {
    settings::SettingsValues values;
    // With no current row, currentRow gives -1, and that value is stored.
    values.alloyPosition = static_cast<std::int16_t>(Список1->currentRow());
    values.shapeKind = ShapeKind;
    for (const calc::PipeInput input : calc::AllPipeInputs)
        values.text(input) = InputBox(input)->text();
    values.decimals = calc::NumberFromText(encoding::ToUtf8(Комбо3->currentText()));
    values.alloyListHidden = AlloyListHidden;
    store_.save(values);
    event->accept();
}

} // namespace ui::main
