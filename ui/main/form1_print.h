#pragma once

// Printing the calculation on screen: "Печать расчёта…" (Ctrl+P) and
// "Сохранить расчёт в PDF…" (Ctrl+Shift+S) print or save a calculation sheet
// of one position, the pipe that the window shows. They are actions of the
// window, so that their keys work whichever control has the focus; a context
// menu of the window lists the same actions.

class QAction;

namespace ui::main {

class Форма1;

struct PrintActions {
    QAction* print = nullptr;
    QAction* savePdf = nullptr;
};

PrintActions AddPrintActions(Форма1& form);

} // namespace ui::main
