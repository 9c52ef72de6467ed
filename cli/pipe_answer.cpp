#include "cli/pipe_answer.h"

#include "calc/count_text.h"
#include "calc/pipe_fault_text.h"
#include "calc/shape_inputs.h"
#include "estimate/formats/csv_columns.h"
#include "estimate/formats/json_writer.h"
#include "estimate/list/mass_order.h"

namespace cli {
namespace {

using estimate::csv::Column;

// The window hides the lateral area's box for the given-area shape.
bool ShowsLateralArea(const estimate::Position& pipe) {
    return !pipe.shape || calc::HasLateralArea(*pipe.shape);
}

std::string CaptionedLine(std::string_view caption, const std::string& text) {
    return std::string(caption) + "\t" + text + "\n";
}

// The pieces and metres of an order by mass; nothing for a pipe alone.
struct OrderTexts {
    std::string count;
    std::string metres;
};

// The texts stay texts, with their decimal comma: they are the window's
// digits, which a JSON number would not keep; the count and the metres of an
// order are numbers. The members in the order of their names.
std::string JsonAnswer(const estimate::Position& pipe, const estimate::PositionValues& values,
                       const std::string& fault, const std::optional<OrderTexts>& order) {
    std::string out;
    estimate::JsonWriter json(out, estimate::JsonWriter::Spacing::Compact);
    json.beginObject();
    if (order)
        json.key("count").number(order->count);
    json.key("error").string(fault);
    json.key("lateralArea");
    if (ShowsLateralArea(pipe))
        json.string(values.lateralAreaText);
    else
        json.null();
    json.key("mass").string(values.massText);
    if (order)
        json.key("metres").number(order->metres);
    json.endObject();
    out += '\n';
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

PipeAnswer AnswerPipe(const estimate::Position& pipe, bool json,
                      const std::optional<std::string>& wantedMass) {
    estimate::PositionValues values;
    PipeAnswer answer;
    std::optional<OrderTexts> order;
    if (wantedMass) {
        const estimate::MassOrder byMass = estimate::OrderByMass(pipe, *wantedMass);
        values = byMass.values;
        answer.fault = byMass.fault == estimate::MassOrderFault::Pipe
                           ? FaultText(byMass.position, byMass.values)
                           : estimate::MassOrderFaultText(byMass, *wantedMass);
        if (byMass.fault != estimate::MassOrderFault::None)
            values = {};
        order = OrderTexts{byMass.pieces > 0 ? calc::TextFromCount(byMass.pieces) : std::string(),
                           byMass.metresText};
    } else {
        values = estimate::EvaluatePosition(pipe);
        answer.fault = FaultText(pipe, values);
    }
    if (json) {
        answer.out = JsonAnswer(pipe, values, answer.fault, order);
        return answer;
    }
    if (ShowsLateralArea(pipe))
        answer.out +=
            CaptionedLine(estimate::csv::ColumnHeader(Column::LateralArea), values.lateralAreaText);
    answer.out += CaptionedLine(estimate::csv::ColumnHeader(Column::Mass), values.massText);
    if (order) {
        answer.out += CaptionedLine(estimate::csv::ColumnHeader(Column::Count), order->count);
        answer.out += CaptionedLine(estimate::TotalMetresTitle, order->metres);
    }
    return answer;
}

} // namespace cli
