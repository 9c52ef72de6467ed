#pragma once

// The calculator window's menu for the list (Смета): "Добавить в смету",
// "Подобрать по массе…", "Смета…" and "Копировать расчёт", and for the calculation sheet: "Печать
// расчёта…" and "Сохранить расчёт в PDF…"; in a context menu on the window's
// background, pictures, frame and labels and in the result boxes' own menus,
// with shortcuts that work whichever control has the focus. It owns the list
// window, created when first needed, and is the list window's link back to
// the calculator. Latin-named, since moc cannot read the window's class name.

#include "ui/estimate/calculator_link.h"
#include "ui/estimate/estimate_window.h"
#include "ui/sheet/list_core.h"

#include <QLabel>
#include <QObject>
#include <QTimer>
#include <memory>

class QAction;
class QLineEdit;

namespace ui::main {

class Форма1;

class EstimateMenu : public QObject, public estimate::CalculatorLink {
    Q_OBJECT

public:
    explicit EstimateMenu(Форма1& form);
    ~EstimateMenu() override;

    void addToEstimate();
    // Asks the mass wanted and the length of a piece of the calculator's
    // pipe, and adds the count that makes it to the list.
    void orderByMass();
    void showEstimate();
    void copyCalculation();
    void printCalculation();
    void saveCalculationPdf();

    // The list window, created and loaded on first use.
    estimate::EstimateWindow& window();

    estimate::CalculatorPipe currentPipe() override;
    void showInCalculator(const core::Position& position) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addResultBoxMenu(QLineEdit& box);
    void addPosition(const core::Position& position);
    void notify(const QString& text);
    void warnUnsaved(const QString& why);

    Форма1& form_;
    QList<QAction*> actions_;
    QLabel* notice_ = nullptr;
    QTimer noticeTimer_;
    // "Добавлено в смету: …" while the notice shows it: the list is saved in
    // the background, and a failure that comes after is added to it.
    QString addition_;
    std::unique_ptr<estimate::EstimateWindow> window_;
};

} // namespace ui::main
