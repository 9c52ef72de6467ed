// The list's cut plan: the "Раскрой" window, the plan's settings kept with
// the document as one undoable change, and the plan on the calculation sheet
// when the user asks for it there.

#include "estimate/cut/cut_view.h"
#include "ui/estimate/cut_window.h"
#include "ui/estimate/estimate_window.h"
#include "ui/estimate/list_loading.h"
#include "ui/sheet/list_core.h"

#include <QSettings>

namespace ui::estimate {
namespace {

// The whole key, with the window's group in it, in the same settings store as the window's layout,
// so the choice lasts between runs.
const QString SheetCutKey = QStringLiteral("EstimateWindow/sheetWithCut");

} // namespace

void EstimateWindow::createCutActions() {
    cutAction_ = new QAction(QStringLiteral("&Раскрой…"), this);
    cutAction_->setObjectName("cut");
    cutAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(cutAction_, &QAction::triggered, this, &EstimateWindow::showCutWindow);
    sheetCutAction_ = new QAction(QStringLiteral("Раскрой в расчётном &листе"), this);
    sheetCutAction_->setObjectName("sheetWithCut");
    sheetCutAction_->setCheckable(true);
    // The saved choice is read once, when the action is made; each toggle then writes the new
    // state.
    sheetCutAction_->setChecked(
        QSettings(QStringLiteral("Vemlo"), QStringLiteral("Vemlo")).value(SheetCutKey).toBool());
    connect(sheetCutAction_, &QAction::toggled, this, [](bool checked) {
        QSettings(QStringLiteral("Vemlo"), QStringLiteral("Vemlo")).setValue(SheetCutKey, checked);
    });
}

CutWindow& EstimateWindow::cutWindow() {
    if (!cutWindow_) {
        // The window is made on the first call and parented to this one. It gets the list through
        // a callback, so each call sees the list as it is then.
        cutWindow_ = new CutWindow([this] { return document_.model().list(); }, this);
        cutWindow_->setSettings(document_.cutSettings());
        // Settings chosen in the window, and those it has when it is closed, go to the document as
        // an undoable command; changes in the document, such as an undo, are sent back into the
        // window.
        connect(cutWindow_, &CutWindow::settingsChosen, &document_,
                &EstimateDocument::setCutSettings);
        connect(cutWindow_, &QDialog::finished, this,
                [this] { document_.setCutSettings(cutWindow_->settings()); });
        connect(&document_, &EstimateDocument::cutSettingsChanged, cutWindow_,
                &CutWindow::setSettings);
    }
    return *cutWindow_;
}

void EstimateWindow::showCutWindow() {
    CutWindow& window = cutWindow();
    window.show();
    window.raise();
    window.activateWindow();
}

std::optional<core::CutPlanView> EstimateWindow::sheetCut() {
    const std::optional<core::CutPlan> plan = sheetCutPlan();
    // With the sheet's cut choice off there is no plan, and so no view of it.
    if (!plan)
        return std::nullopt;
    // The sheet is the customer's: no cost at the list's prices under a markup.
    return core::CutPlanViewOf(*plan, document_.cutSettings(),
                               core::CutCostsForCustomer(document_.model().offer()));
}

std::optional<core::CutPlan> EstimateWindow::sheetCutPlan() {
    if (!sheetCutAction_->isChecked())
        return std::nullopt;
    // The list is copied before planning, and the planner works on that copy.
    const core::PositionList list = document_.model().list();
    core::CutPlan plan;
    ReadWithProgress(
        this, QStringLiteral("Рассчитывается раскрой…"),
        [&](toolkit::Progress& progress) {
            // Progress is reported as a share done, and the planner receives whatever reachShare
            // returns.
            plan = core::PlanListCuts(list, document_.cutSettings(),
                                      [&](double done) { return progress.reachShare(done); });
        },
        QStringLiteral("Раскрой"));
    return plan;
}

} // namespace ui::estimate
