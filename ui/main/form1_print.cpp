/*
 * Both commands make a one-row list from the window's Snapshot and pass it to the sheet code. Only
 * the PDF save reports a failure, in a warning box that shows the error text.
 */
#include "ui/main/form1_print.h"

#include "estimate/list/position_list.h"
#include "ui/main/form1.h"
#include "ui/sheet/list_core.h"
#include "ui/sheet/sheet_dialogs.h"

#include <QMessageBox>

namespace ui::main {
namespace {

// A sheet of one position: the pipe as the window takes it.
core::PositionList OnScreen(const Форма1& form) {
    core::ListRow row;
    row.position = form.Snapshot().position;
    core::PositionList list;
    list.assign({row});
    return list;
}

} // namespace

void PrintCalculation(Форма1& form) {
    sheet::PrintSheet(&form, OnScreen(form));
}

void SaveCalculationPdf(Форма1& form) {
    const sheet::SavedSheet saved = sheet::SaveSheetPdf(&form, OnScreen(form));
    // Any outcome other than Failed shows nothing.
    if (saved.outcome == sheet::SavedSheet::Outcome::Failed)
        QMessageBox::warning(&form, QStringLiteral("Сохранить расчёт в PDF"), saved.error);
}

} // namespace ui::main
