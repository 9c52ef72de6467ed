#include "calc/number_text.h"
#include "ui/main/form1.h"
#include "ui/main/form1_layout.h"
#include "ui/toolkit/window.h"

#include <QCloseEvent>

namespace ui {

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
    for (const auto& [box, which] : InputBoxes())
        box->setText(stored.text(which));
    Комбо3->setEditText(
        QString::fromStdString(calc::TextFromNumber(stored.decimals.value_or(0.0))));

    Nadpis();
    Knopka();
    AA();
}

void Форма1::closeEvent(QCloseEvent* event) {
    settings::SettingsValues values;
    values.alloyPosition = static_cast<std::int16_t>(Список1->currentRow());
    values.shapeKind = ShapeKind;
    for (const auto& [box, which] : InputBoxes())
        values.text(which) = box->text();
    values.decimals = calc::NumberFromText(Комбо3->currentText().toStdString());
    values.alloyListHidden = AlloyListHidden;
    store_.save(values);
    event->accept();
}

} // namespace ui
