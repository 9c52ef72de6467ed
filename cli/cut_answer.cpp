#include "cli/cut_answer.h"

#include "calc/count_text.h"
#include "estimate/csv_columns.h"
#include "estimate/json_text.h"

#include <iterator>

namespace cli {
namespace {

void AppendCount(std::string& out, std::size_t count) {
    out += calc::TextFromCount(count);
}

void AppendMillimetres(std::string& out, cutting::Length length) {
    estimate::AppendJsonNumber(out, estimate::MillimetresText(length));
}

// A JSON array of the items, each written by `append`.
template <typename Items, typename Append>
void AppendArray(std::string& out, const Items& items, Append append) {
    out += '[';
    for (auto item = std::begin(items); item != std::end(items); ++item) {
        if (item != std::begin(items))
            out += ',';
        append(*item);
    }
    out += ']';
}

void AppendStrings(std::string& out, const std::vector<std::string>& texts) {
    AppendArray(out, texts,
                [&](const std::string& text) { estimate::AppendJsonString(out, text); });
}

void AppendPattern(std::string& out, const estimate::CutGroup& group,
                   const cutting::Pattern& pattern) {
    out += "{\"bars\":";
    AppendCount(out, pattern.bars);
    out += ",\"fromStock\":";
    AppendCount(out, pattern.fromHand);
    out += ",\"offcut\":";
    AppendMillimetres(out, pattern.offcut);
    out += ",\"pieces\":";
    AppendArray(out, pattern.pieces, [&](cutting::Length piece) { AppendMillimetres(out, piece); });
    out += ",\"stock\":";
    AppendMillimetres(out, group.problem.stock[pattern.stock].length);
    out += '}';
}

// The members in the order of their names, as the one pipe's answer has them;
// lengths in millimetres, masses in kg and costs in roubles are numbers.
void AppendGroup(std::string& out, const estimate::CutGroup& group) {
    const estimate::CutGroupTexts texts = estimate::GroupTexts(group);
    out += "{\"alloy\":";
    estimate::AppendJsonString(out, group.alloy);
    out += ",\"bars\":";
    AppendCount(out, group.plan.barsBought);
    out += ",\"cost\":";
    estimate::AppendJsonNumber(out, texts.purchasedCost);
    out += ",\"errors\":";
    AppendStrings(out, group.reasons);
    out += ",\"fromStock\":";
    AppendCount(out, group.plan.bars - group.plan.barsBought);
    out += ",\"lowerBound\":";
    AppendCount(out, group.plan.lowerBoundBars);
    out += ",\"mass\":";
    estimate::AppendJsonNumber(out, texts.purchasedMass);
    out += ",\"netCost\":";
    estimate::AppendJsonNumber(out, texts.netCost);
    out += ",\"netMass\":";
    estimate::AppendJsonNumber(out, texts.netMass);
    out += ",\"notes\":";
    AppendStrings(out, group.notes);
    out += ",\"offcuts\":";
    AppendArray(out, estimate::OffcutsOf(group), [&](const estimate::CutOffcut& offcut) {
        out += "{\"count\":";
        AppendCount(out, offcut.count);
        out += ",\"length\":";
        AppendMillimetres(out, offcut.length);
        out += offcut.usable ? ",\"usable\":true}" : ",\"usable\":false}";
    });
    out += group.plan.optimal ? ",\"optimal\":true" : ",\"optimal\":false";
    out += ",\"patterns\":";
    AppendArray(out, group.plan.patterns,
                [&](const cutting::Pattern& pattern) { AppendPattern(out, group, pattern); });
    out += ",\"section\":";
    estimate::AppendJsonString(out, group.section);
    out += ",\"utilisation\":";
    estimate::AppendJsonNumber(out, texts.utilisation);
    out += '}';
}

std::string JsonAnswer(const estimate::CutPlan& plan, const std::vector<std::string>& skipped) {
    const estimate::CutGroupTexts totals = estimate::TotalsTexts(estimate::TotalsOf(plan));
    std::string out = "{\"bars\":";
    AppendCount(out, plan.barsBought());
    out += ",\"cost\":";
    estimate::AppendJsonNumber(out, totals.purchasedCost);
    out += ",\"errors\":";
    AppendStrings(out, skipped);
    out += ",\"groups\":";
    AppendArray(out, plan.groups,
                [&](const estimate::CutGroup& group) { AppendGroup(out, group); });
    out += ",\"mass\":";
    estimate::AppendJsonNumber(out, totals.purchasedMass);
    out += "}\n";
    return out;
}

std::string CsvAnswer(const estimate::CutPlan& plan) {
    std::string out(estimate::csv::ByteOrderMark);
    for (const estimate::csv::Record& record : estimate::CutPlanRecords(plan))
        estimate::csv::AppendRecord(out, record);
    return out;
}

} // namespace

void CollectRows(estimate::csv::Reader& reader, std::vector<estimate::ListRow>& rows) {
    estimate::csv::Record header;
    if (!reader.next(header))
        return;
    const estimate::csv::ColumnMap columns(header);
    estimate::csv::RecordView record;
    while (reader.next(record))
        rows.push_back(estimate::csv::RowFromRecord(record.fields, columns));
}

CutAnswer AnswerCut(std::vector<estimate::ListRow> rows, const estimate::CutSettings& settings,
                    bool json) {
    estimate::PositionList list;
    list.assign(std::move(rows));
    const estimate::CutPlan plan = estimate::PlanListCuts(list, settings);
    CutAnswer answer;
    answer.reasons = CutReasons(plan);
    answer.out = json ? JsonAnswer(plan, SkippedReasons(plan)) : CsvAnswer(plan);
    return answer;
}

std::vector<std::string> SkippedReasons(const estimate::CutPlan& plan) {
    std::vector<std::string> reasons;
    for (const estimate::CutSkippedRow& row : plan.skipped)
        reasons.push_back(row.reason);
    return reasons;
}

std::vector<std::string> CutReasons(const estimate::CutPlan& plan) {
    std::vector<std::string> reasons = SkippedReasons(plan);
    for (const estimate::CutGroup& group : plan.groups) {
        const std::string prefix = group.alloy.empty()     ? group.section
                                   : group.section.empty() ? group.alloy
                                                           : group.section + " " + group.alloy;
        for (const std::string& reason : group.reasons)
            reasons.push_back(prefix + ": " + reason);
    }
    return reasons;
}

} // namespace cli
