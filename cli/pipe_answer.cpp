#include "cli/pipe_answer.h"

#include "calc/pipe_fault_text.h"
#include "calc/shape_inputs.h"
#include "estimate/csv_columns.h"
#include "estimate/json_text.h"

namespace cli {
namespace {

using estimate::csv::Column;

// The window hides the lateral area's box for the given-area shape.
bool ShowsLateralArea(const estimate::Position& pipe) {
    return !pipe.shape || calc::HasLateralArea(*pipe.shape);
}

std::string CaptionedLine(Column column, const std::string& text) {
    return std::string(estimate::csv::ColumnHeader(column)) + "\t" + text + "\n";
}

// The texts stay texts, with their decimal comma: they are the window's
// digits, which a JSON number would not keep. The members in the order of
// their names.
std::string JsonAnswer(const estimate::Position& pipe, const estimate::PositionValues& values,
                       const std::string& fault) {
    std::string out = "{\"error\":";
    estimate::AppendJsonString(out, fault);
    out += ",\"lateralArea\":";
    if (ShowsLateralArea(pipe))
        estimate::AppendJsonString(out, values.lateralAreaText);
    else
        out += "null";
    out += ",\"mass\":";
    estimate::AppendJsonString(out, values.massText);
    out += "}\n";
    return out;
}

// One pipe is answered with the calculation's own reasons, as the web page
// answers it; the rows of a list name the input that is missing.
std::string FaultText(const estimate::Position& pipe, const estimate::PositionValues& values) {
    if (values.fault == estimate::PositionFault::Pipe)
        return std::string(calc::PipeFaultText(values.pipe.fault, *pipe.shape));
    return estimate::PositionFaultText(pipe, values);
}

} // namespace

PipeAnswer AnswerPipe(const estimate::Position& pipe, bool json) {
    const estimate::PositionValues values = estimate::EvaluatePosition(pipe);
    PipeAnswer answer{.out = {}, .fault = FaultText(pipe, values)};
    if (json) {
        answer.out = JsonAnswer(pipe, values, answer.fault);
        return answer;
    }
    if (ShowsLateralArea(pipe))
        answer.out += CaptionedLine(Column::LateralArea, values.lateralAreaText);
    answer.out += CaptionedLine(Column::Mass, values.massText);
    return answer;
}

} // namespace cli
