#pragma once

// "Раскрой": the stock settings of the list's cut plan, and the plan itself:
// what to buy on top, at the list's prices, then the plan drawn as bars to scale and, for screen
// readers and for copying, as a table with the same figures as its CSV export. The plan is made in
// a thread of its own, with a progress bar and "Отмена"; the window goes on answering.

#include "estimate/cut/cut_list.h"
#include "estimate/list/position_list.h"
#include "ui/sheet/list_core.h"
#include "ui/toolkit/background.h"

#include <QDialog>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTableWidget;

namespace ui::estimate {

class CutDiagrams;

class CutWindow : public QDialog {
    Q_OBJECT

public:
    // `list` gives the list to plan when asked.
    CutWindow(std::function<core::PositionList()> list, QWidget* parent = nullptr);
    ~CutWindow() override;

    // The settings in the fields, as typed.
    core::CutSettings settings() const;
    void setSettings(const core::CutSettings& settings);

    // Plans the list with the settings in the fields, unless they cannot be
    // read (the window then says why) or a plan is being made.
    void startPlan();
    bool planning() const { return busy_; }
    // Asks the plan being made to stop; the groups planned by then show.
    void cancelPlan();
    // The plan shown last.
    const std::optional<core::CutPlan>& plan() const { return plan_; }

    // Writes the plan shown as CSV; false when it could not be, and the
    // window says why.
    bool exportCsv(const QString& path);

signals:
    // The user asked for a plan with these settings.
    void settingsChosen(const core::CutSettings& settings);
    // A plan has been shown.
    void planned();

private:
    void addStockRow(const core::CutStockText& stock);
    void showFault();
    void finishPlan(core::CutPlan plan);
    void showPlan();
    void chooseAndExport();

    std::function<core::PositionList()> list_;
    QTableWidget* stock_ = nullptr;
    QLineEdit* kerf_ = nullptr;
    QLineEdit* trim_ = nullptr;
    QLineEdit* minOffcut_ = nullptr;
    QLabel* fault_ = nullptr;
    QPushButton* planButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* exportButton_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* purchase_ = nullptr; // the answer first, above the plan
    CutDiagrams* diagrams_ = nullptr;
    QStandardItemModel* records_ = nullptr;
    QTableView* table_ = nullptr;

    // The settings of the plan being made, or of the plan shown last.
    core::CutSettings planning_;
    bool busy_ = false; // until the plan made is shown
    std::optional<core::CutPlan> plan_;
    toolkit::Background planner_; // last: it ends first, stopped by the destructor
};

} // namespace ui::estimate
