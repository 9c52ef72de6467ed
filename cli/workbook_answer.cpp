#include "cli/workbook_answer.h"

#include "calc/count_text.h"
#include "cli/cut_answer.h"
#include "estimate/formats/list_workbook.h"
#include "xlsx/workbook_file.h"

#include <ctime>
#include <optional>

namespace cli {
namespace {

// Today, as the offer is dated, and now, as the file records it.
estimate::SheetDate Today(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

} // namespace

WorkbookAnswer AnswerWorkbook(std::vector<estimate::ListRow> rows, const estimate::CutSettings* cut,
                              const estimate::Offer& offer) {
    estimate::PositionList list;
    list.assign(std::move(rows));
    WorkbookAnswer answer;
    std::optional<estimate::CutPlan> plan;
    std::optional<estimate::ListWorkbookCut> planned;
    if (cut) {
        // The plan names the rows it cannot cut, those that are no pipe too.
        plan = estimate::PlanListCuts(list, *cut);
        planned.emplace(estimate::ListWorkbookCut{*plan, *cut});
        answer.reasons = CutReasons(*plan);
    } else {
        for (std::size_t row = 0; row < list.size(); ++row) {
            if (!list.values(row).valid())
                answer.reasons.push_back("позиция " + calc::TextFromCount(row + 1) + ": " +
                                         list.faultText(row));
        }
    }
    const std::time_t now = std::time(nullptr);
    xlsx::WorkbookFile file = xlsx::WorkbookFileOf(
        estimate::ListWorkbook(list, offer, Today(now), now, planned ? &*planned : nullptr));
    answer.bytes = std::move(file.bytes);
    answer.fault = std::move(file.error);
    return answer;
}

} // namespace cli
