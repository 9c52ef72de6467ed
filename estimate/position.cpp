#include "estimate/position.h"

#include "alloys/alloy_catalogue.h"
#include "calc/number_text.h"
#include "calc/pipe_fault_text.h"
#include "calc/shape_inputs.h"

#include <cmath>

namespace estimate {
namespace {

constexpr double SquareMillimetresPerSquareMetre = 1e6;

// A price text: nothing when empty, NaN when it is no number.
std::optional<double> Price(const std::string& text) {
    if (text.empty())
        return std::nullopt;
    return calc::NumberFromText(text).value_or(PositionValues::NotComputed);
}

// The calculator's boxes take no minus sign; a list's texts come from files
// and the command line, where one can stand, and a negative length or count
// would take mass away from the totals.
bool Negative(const std::string& text) {
    // Only a text that begins with the sign can be negative: the rest are
    // not read a second time.
    return text.starts_with('-') && calc::NumberFromText(text).value_or(0.0) < 0.0;
}

} // namespace

calc::PipeInputs PipeInputsOf(const Position& position) {
    calc::PipeInputs inputs;
    inputs.shape = position.shape.value_or(calc::ShapeKind::Round);
    inputs.density = position.alloy && *position.alloy < alloys::AlloyCount
                         ? alloys::AlloyCatalogue[*position.alloy].density
                         : calc::NoDensity;
    for (const calc::PipeInput input : calc::AllPipeInputs)
        calc::InputText(inputs, input) = position.input(input);
    inputs.decimals = position.decimals;
    return inputs;
}

PositionValues EvaluatePosition(const Position& position) {
    PositionValues values;
    if (!position.shape) {
        values.fault = PositionFault::NoShape;
        return values;
    }
    values.pipe = calc::EvaluatePipe(PipeInputsOf(position));
    if (!values.pipe.valid()) {
        values.fault = PositionFault::Pipe;
        return values;
    }
    if (Negative(position.input(calc::PipeInput::Length))) {
        values.fault = PositionFault::NegativeLength;
        return values;
    }
    if (Negative(position.input(calc::PipeInput::Count))) {
        values.fault = PositionFault::NegativeCount;
        return values;
    }

    const std::optional<double> price = Price(position.pricePerKilogram);
    const std::optional<double> coating = Price(position.coatingPerSquareMetre);
    const bool lateralArea = calc::HasLateralArea(*position.shape);
    if (price && std::isnan(*price))
        values.fault = PositionFault::PriceNotANumber;
    else if (coating && std::isnan(*coating))
        values.fault = PositionFault::CoatingPriceNotANumber;
    else if (coating && !lateralArea)
        values.fault = PositionFault::CoatingWithoutLateralArea;
    if (!values.valid())
        return values;

    values.massText = calc::TextFromNumber(values.pipe.roundedMass);
    if (lateralArea) {
        values.lateralAreaText = calc::TextFromNumber(values.pipe.roundedLateralArea);
        values.areaSquareMetres = values.pipe.lateralArea / SquareMillimetresPerSquareMetre;
    }
    if (price || coating) {
        values.cost = values.pipe.mass * price.value_or(0.0) +
                      (coating ? values.areaSquareMetres * *coating : 0.0);
    }
    return values;
}

std::string PositionFaultText(const Position& position, const PositionValues& values) {
    switch (values.fault) {
    case PositionFault::None:
        return {};
    case PositionFault::NoShape:
        return "Не задана форма сечения";
    case PositionFault::Pipe:
        return std::string(calc::PipeFaultText(values.pipe.fault, *position.shape));
    case PositionFault::NegativeLength:
        return "Длина не может быть отрицательной";
    case PositionFault::NegativeCount:
        return "Количество не может быть отрицательным";
    case PositionFault::PriceNotANumber:
        return "Цена не задана числом";
    case PositionFault::CoatingPriceNotANumber:
        return "Цена покрытия не задана числом";
    case PositionFault::CoatingWithoutLateralArea:
        return "У профиля с заданной площадью нет боковой поверхности для покрытия";
    }
    return {};
}

void Totals::add(const PositionValues& values) {
    if (!values.valid()) {
        ++invalidCount;
        return;
    }
    ++validCount;
    mass += values.pipe.mass;
    if (!std::isnan(values.areaSquareMetres))
        areaSquareMetres += values.areaSquareMetres;
    if (!std::isnan(values.pipe.lateralArea))
        lateralArea = lateralArea.value_or(0.0) + values.pipe.lateralArea;
    if (values.cost)
        cost = cost.value_or(0.0) + *values.cost;
}

} // namespace estimate
