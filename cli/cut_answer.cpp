/*
 * Plans the cuts of a list's rows and renders the plan either as one compact JSON object or as CSV
 * records after a byte-order mark. CollectRows takes the first record as the header and maps each
 * later record through its columns. AnswerCut then moves the rows into a position list, plans them
 * and picks the rendering. In JSON, each group's object holds its offcuts and patterns and sits
 * inside the totals, with keys written in name order. Skipped rows' reasons come before the
 * groups' reasons, both in CutReasons and wherever errors are listed.
 */
#include "cli/cut_answer.h"

#include "estimate/formats/csv_columns.h"
#include "estimate/formats/json_writer.h"

namespace cli {
namespace {

using estimate::JsonWriter;

// Lengths are written as JSON numbers taken from their millimetre text.
void WriteMillimetres(JsonWriter& json, cutting::Length length) {
    json.number(estimate::MillimetresText(length));
}

void WriteStrings(JsonWriter& json, const std::vector<std::string>& texts) {
    json.beginArray();
    for (const std::string& text : texts)
        json.string(text);
    json.endArray();
}

void WritePattern(JsonWriter& json, const estimate::CutGroup& group,
                  const cutting::Pattern& pattern) {
    json.beginObject().key("bars").count(pattern.bars);
    // The pattern's fromHand count is published under the key fromStock.
    json.key("fromStock").count(pattern.fromHand);
    json.key("offcut");
    WriteMillimetres(json, pattern.offcut);
    json.key("pieces").beginArray();
    for (const cutting::Length piece : pattern.pieces)
        WriteMillimetres(json, piece);
    json.endArray().key("stock");
    // The pattern's stock member indexes the group's problem stock; the bar length found there is
    // what gets written.
    WriteMillimetres(json, group.problem.stock[pattern.stock].length);
    json.endObject();
}

// The members in the order of their names, as the one pipe's answer has them;
// lengths in millimetres, masses in kg and costs in roubles are numbers.
void WriteGroup(JsonWriter& json, const estimate::CutGroup& group) {
    // The texts of the masses, costs and utilisation are made once and reused by the keys below.
    const estimate::CutGroupTexts texts = estimate::GroupTexts(group);
    json.beginObject().key("alloy").string(group.alloy);
    json.key("bars").count(group.plan.barsBought);
    json.key("cost").number(texts.purchasedCost);
    json.key("errors");
    WriteStrings(json, group.reasons);
    // Bars taken from stock are the plan's bars less the bars bought: for example, 7 bars with 5
    // bought gives 2.
    json.key("fromStock").count(group.plan.bars - group.plan.barsBought);
    json.key("lowerBound").count(group.plan.lowerBoundBars);
    json.key("mass").number(texts.purchasedMass);
    json.key("netCost").number(texts.netCost);
    json.key("netMass").number(texts.netMass);
    json.key("notes");
    WriteStrings(json, group.notes);
    json.key("offcuts").beginArray();
    // Each offcut entry carries its count, length and whether it is usable, in that key order.
    for (const estimate::CutOffcut& offcut : estimate::OffcutsOf(group)) {
        json.beginObject().key("count").count(offcut.count).key("length");
        WriteMillimetres(json, offcut.length);
        json.key("usable").boolean(offcut.usable).endObject();
    }
    json.endArray().key("optimal").boolean(group.plan.optimal);
    json.key("patterns").beginArray();
    for (const cutting::Pattern& pattern : group.plan.patterns)
        WritePattern(json, group, pattern);
    json.endArray().key("section").string(group.section);
    json.key("utilisation").number(texts.utilisation);
    json.endObject();
}

std::string JsonAnswer(const estimate::CutPlan& plan, const std::vector<std::string>& skipped) {
    // The totals over all groups give the top-level cost and mass, while the bar count comes from
    // the plan itself.
    const estimate::CutGroupTexts totals = estimate::TotalsTexts(estimate::TotalsOf(plan));
    std::string out;
    JsonWriter json(out, JsonWriter::Spacing::Compact);
    json.beginObject().key("bars").count(plan.barsBought());
    json.key("cost").number(totals.purchasedCost);
    json.key("errors");
    // Only the skipped rows' reasons go under the top-level errors; each group's reasons stay in
    // its own errors.
    WriteStrings(json, skipped);
    json.key("groups").beginArray();
    for (const estimate::CutGroup& group : plan.groups)
        WriteGroup(json, group);
    json.endArray().key("mass").number(totals.purchasedMass);
    json.endObject();
    // The single JSON line ends with a line feed.
    out += '\n';
    return out;
}

std::string CsvAnswer(const estimate::CutPlan& plan) {
    // The CSV starts with the byte-order mark, followed by every record of the plan in turn.
    std::string out(estimate::csv::ByteOrderMark);
    for (const estimate::csv::Record& record : estimate::CutPlanRecords(plan))
        estimate::csv::AppendRecord(out, record);
    return out;
}

} // namespace

void CollectRows(estimate::csv::Reader& reader, std::vector<estimate::ListRow>& rows) {
    estimate::csv::Record header;
    // With no header record, the rows are left unchanged.
    if (!reader.next(header))
        return;
    const estimate::csv::ColumnMap columns(header);
    estimate::csv::RecordView record;
    // Every later record is read through the header's column map.
    while (reader.next(record))
        rows.push_back(estimate::csv::RowFromRecord(record.fields, columns));
}

CutAnswer AnswerCut(std::vector<estimate::ListRow> rows, const estimate::CutSettings& settings,
                    bool json) {
    estimate::PositionList list;
    // The rows are moved into the list, so the by-value parameter is consumed here.
    list.assign(std::move(rows));
    const estimate::CutPlan plan = estimate::PlanListCuts(list, settings);
    CutAnswer answer;
    // The reasons are gathered the same way for both formats, separately from the rendered output.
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
        // Section and alloy are joined by a space, or whichever one is non-empty is used: section
        // "A" and alloy "B" give "A B: reason". With both empty, the prefix is empty and the line
        // starts with ": ".
        const std::string prefix = group.alloy.empty()     ? group.section
                                   : group.section.empty() ? group.alloy
                                                           : group.section + " " + group.alloy;
        for (const std::string& reason : group.reasons)
            reasons.push_back(prefix + ": " + reason);
    }
    return reasons;
}

} // namespace cli
