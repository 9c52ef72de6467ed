#pragma once

// The calculation sheet of the pipe on screen: "Печать расчёта…" shows it in
// a print preview, "Сохранить расчёт в PDF…" writes it into a file the user
// picks. The window's menu (form1_menu.cpp) offers both.

namespace ui::main {

class Форма1;

void PrintCalculation(Форма1& form);
void SaveCalculationPdf(Форма1& form);

} // namespace ui::main
