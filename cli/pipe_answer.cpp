#include "cli/pipe_answer.h"

#include "calc/shape_inputs.h"
#include "encoding/utf8.h"
#include "estimate/csv_columns.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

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
// digits, which a JSON number would not keep.
std::string JsonAnswer(const estimate::Position& pipe, const estimate::PositionValues& values,
                       const std::string& fault) {
    const QJsonObject object{
        {"lateralArea", ShowsLateralArea(pipe)
                            ? QJsonValue(encoding::FromUtf8(values.lateralAreaText))
                            : QJsonValue(QJsonValue::Null)},
        {"mass", encoding::FromUtf8(values.massText)},
        {"error", encoding::FromUtf8(fault)},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString() + "\n";
}

} // namespace

PipeAnswer AnswerPipe(const estimate::Position& pipe, bool json) {
    const estimate::PositionValues values = estimate::EvaluatePosition(pipe);
    PipeAnswer answer{.out = {}, .fault = estimate::PositionFaultText(pipe, values)};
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
