#include "ui/main/form1_print.h"

#include "ui/main/form1.h"
#include "ui/sheet/sheet_dialogs.h"

#include <QMessageBox>

namespace ui::main {
namespace {

// A sheet of one position: the pipe as the window takes it.
std::vector<::estimate::Position> OnScreen(const Форма1& form) {
    return {form.Snapshot().position};
}

} // namespace

void PrintCalculation(Форма1& form) {
    sheet::PrintSheet(&form, OnScreen(form));
}

void SaveCalculationPdf(Форма1& form) {
    const sheet::SavedSheet saved = sheet::SaveSheetPdf(&form, OnScreen(form));
    if (saved.outcome == sheet::SavedSheet::Outcome::Failed)
        QMessageBox::warning(&form, QStringLiteral("Сохранить расчёт в PDF"), saved.error);
}

} // namespace ui::main
