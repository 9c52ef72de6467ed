// The list's cut plan: the "Раскрой" window, the plan's settings kept with
// the document as one undoable change, and the plan on the calculation sheet
// when the user asks for it there.

#include "estimate/cut_view.h"
#include "ui/estimate/cut_window.h"
#include "ui/estimate/estimate_window.h"
#include "ui/estimate/list_loading.h"

#include <QSettings>
#include <QUndoCommand>

namespace ui::estimate {
namespace {

const QString SheetCutKey = QStringLiteral("EstimateWindow/sheetWithCut");

// A change of the plan's settings, which the window applies both ways.
class ChangeCutSettings : public QUndoCommand {
public:
    ChangeCutSettings(std::function<void(const ::estimate::CutSettings&)> apply,
                      ::estimate::CutSettings from, ::estimate::CutSettings to)
        : QUndoCommand(QStringLiteral("настройки раскроя")), apply_(std::move(apply)),
          from_(std::move(from)), to_(std::move(to)) {}
    void redo() override { apply_(to_); }
    void undo() override { apply_(from_); }

private:
    std::function<void(const ::estimate::CutSettings&)> apply_;
    ::estimate::CutSettings from_;
    ::estimate::CutSettings to_;
};

} // namespace

void EstimateWindow::createCutActions() {
    cutAction_ = new QAction(QStringLiteral("&Раскрой…"), this);
    cutAction_->setObjectName("cut");
    cutAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(cutAction_, &QAction::triggered, this, &EstimateWindow::showCutWindow);
    sheetCutAction_ = new QAction(QStringLiteral("Раскрой в расчётном &листе"), this);
    sheetCutAction_->setObjectName("sheetWithCut");
    sheetCutAction_->setCheckable(true);
    sheetCutAction_->setChecked(
        QSettings(QStringLiteral("Vemlo"), QStringLiteral("Vemlo")).value(SheetCutKey).toBool());
    connect(sheetCutAction_, &QAction::toggled, this, [](bool checked) {
        QSettings(QStringLiteral("Vemlo"), QStringLiteral("Vemlo")).setValue(SheetCutKey, checked);
    });
}

CutWindow& EstimateWindow::cutWindow() {
    if (!cutWindow_) {
        cutWindow_ = new CutWindow([this] { return model_.list(); }, this);
        cutWindow_->setSettings(cutSettings_);
        connect(cutWindow_, &CutWindow::settingsChosen, this, &EstimateWindow::changeCutSettings);
        connect(cutWindow_, &QDialog::finished, this,
                [this] { changeCutSettings(cutWindow_->settings()); });
    }
    return *cutWindow_;
}

void EstimateWindow::showCutWindow() {
    CutWindow& window = cutWindow();
    window.show();
    window.raise();
    window.activateWindow();
}

void EstimateWindow::changeCutSettings(const ::estimate::CutSettings& settings) {
    if (settings == cutSettings_)
        return;
    undoStack_.push(new ChangeCutSettings(
        [this](const ::estimate::CutSettings& to) {
            cutSettings_ = to;
            if (cutWindow_)
                cutWindow_->setSettings(to);
        },
        cutSettings_, settings));
}

std::optional<::estimate::CutPlanView> EstimateWindow::sheetCut() {
    const std::optional<::estimate::CutPlan> plan = sheetCutPlan();
    if (!plan)
        return std::nullopt;
    // The sheet is the customer's: no cost at the list's prices under a markup.
    return ::estimate::CutPlanViewOf(*plan, cutSettings_,
                                     ::estimate::CutCostsForCustomer(model_.offer()));
}

std::optional<::estimate::CutPlan> EstimateWindow::sheetCutPlan() {
    if (!sheetCutAction_->isChecked())
        return std::nullopt;
    const ::estimate::PositionList list = model_.list();
    ::estimate::CutPlan plan;
    ReadWithProgress(
        this, QStringLiteral("Рассчитывается раскрой…"),
        [&](toolkit::Progress& progress) {
            plan = ::estimate::PlanListCuts(list, cutSettings_,
                                            [&](double done) { return progress.reachShare(done); });
        },
        QStringLiteral("Раскрой"));
    return plan;
}

} // namespace ui::estimate
