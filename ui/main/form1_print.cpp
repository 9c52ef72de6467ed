#include "ui/main/form1_print.h"

#include "encoding/utf8.h"
#include "ui/main/form1.h"
#include "ui/sheet/sheet_dialogs.h"

#include <QAction>
#include <QMessageBox>

namespace ui::main {

::estimate::Position Форма1::CurrentPosition() const {
    ::estimate::Position position;
    position.shape = static_cast<calc::ShapeKind>(ShapeKind);
    for (const calc::PipeInput input : calc::AllPipeInputs)
        position.input(input) = encoding::ToUtf8(InputBox(input)->text());
    if (Список1->currentRow() >= 0)
        position.alloy = static_cast<std::size_t>(Список1->currentRow());
    position.decimals = encoding::ToUtf8(Комбо3->currentText());
    return position;
}

namespace {

QAction* AddAction(Форма1& form, const char* name, const char* text, const QKeySequence& keys) {
    auto* action = new QAction(QString::fromUtf8(text), &form);
    action->setObjectName(QString::fromUtf8(name));
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    form.addAction(action);
    return action;
}

void SavePdf(Форма1& form) {
    const sheet::SavedSheet saved = sheet::SaveSheetPdf(&form, {form.CurrentPosition()});
    if (saved.outcome == sheet::SavedSheet::Outcome::Failed)
        QMessageBox::warning(&form, QStringLiteral("Сохранить расчёт в PDF"), saved.error);
}

} // namespace

PrintActions AddPrintActions(Форма1& form) {
    PrintActions actions;
    actions.print = AddAction(form, "printAction", "Печать расчёта…", QKeySequence::Print);
    QObject::connect(actions.print, &QAction::triggered, &form,
                     [&form] { sheet::PrintSheet(&form, {form.CurrentPosition()}); });
    actions.savePdf = AddAction(form, "savePdfAction", "Сохранить расчёт в PDF…",
                                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    QObject::connect(actions.savePdf, &QAction::triggered, &form, [&form] { SavePdf(form); });
    return actions;
}

} // namespace ui::main
