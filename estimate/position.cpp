/*
 * Evaluates one list position into the values the lists and sheets show, and names what stops a
 * position from being computed. EvaluatePosition builds calculator inputs from the position, lets
 * calc::EvaluatePipe do the geometry and mass, then applies the list's own checks (negative length
 * or count, prices that are not numbers) and prices the result in kopecks. PositionFaultText turns
 * the fault it records back into a message, and Totals::add sums only valid values.
 */
#include "estimate/position.h"

#include "alloys/alloy_catalogue.h"
#include "calc/number_text.h"
#include "calc/pipe_fault_text.h"
#include "calc/shape_inputs.h"

#include <array>
#include <cmath>
#include <string_view>

namespace estimate {
namespace {

constexpr double SquareMillimetresPerSquareMetre = 1e6;

// A price text: nothing when empty, NaN when it is no number.
std::optional<double> Price(const std::string& text) {
    // An empty text means no price, which leaves the cost out; a text that is not a number becomes
    // the NaN sentinel, which EvaluatePosition turns into a fault.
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

constexpr std::string_view CoatingWithoutAreaNote =
    "Покрытие не посчитано: у профиля с заданной площадью сечения нет боковой поверхности";

// What a list says of an input left empty, by shape where the name differs
// (in the order of calc::ShapeKind).
struct MissingInput {
    calc::PipeFault fault;
    calc::PipeInput input;
    std::array<std::string_view, calc::ShapeKindCount> text;
};

// Matched only when the fault fits and the input text is empty, so a text that is present but not
// a number still gets the calculator's own message. Each text array is indexed by the shape's
// value.
constexpr std::array<MissingInput, 6> MissingInputs = {{
    {calc::PipeFault::MainDimensionNotANumber,
     calc::PipeInput::MainDimension,
     {"Не указан диаметр", "Не указана сторона", "Не указана ширина",
      "Не указана площадь сечения"}},
    {calc::PipeFault::HeightNotANumber,
     calc::PipeInput::Height,
     {"Не указана высота", "Не указана высота", "Не указана высота", "Не указана высота"}},
    {calc::PipeFault::WallNotANumber,
     calc::PipeInput::Wall,
     {"Не указана стенка", "Не указана стенка", "Не указана стенка", "Не указана стенка"}},
    {calc::PipeFault::CornerRadiusNotANumber,
     calc::PipeInput::CornerRadius,
     {"Не указан радиус", "Не указан радиус: для квадратной трубы допустим R 0",
      "Не указан радиус: для прямоугольной трубы допустим R 0", "Не указан радиус"}},
    {calc::PipeFault::LengthNotANumber,
     calc::PipeInput::Length,
     {"Не указана длина", "Не указана длина", "Не указана длина", "Не указана длина"}},
    {calc::PipeFault::CountNotANumber,
     calc::PipeInput::Count,
     {"Не указано количество труб", "Не указано количество труб", "Не указано количество труб",
      "Не указано количество труб"}},
}};

// The calculation's reason, or the name of the input that was left empty.
std::string PipeFaultText(const Position& position, calc::PipeFault fault) {
    // Dereferencing is sound because only a position with a shape reaches a pipe fault.
    const calc::ShapeKind shape = *position.shape;
    for (const MissingInput& missing : MissingInputs) {
        if (missing.fault == fault && position.input(missing.input).empty())
            return std::string(missing.text[static_cast<std::size_t>(shape)]);
    }
    return std::string(calc::PipeFaultText(fault, shape));
}

} // namespace

// Rounds the magnitude and restores the sign afterwards, so a negative amount rounds like the
// positive one. An amount that rounds to zero returns plain 0.0 rather than −0.0, and if rounding
// fails the unrounded magnitude is used.
double KopecksOf(double roubles) {
    constexpr double KopecksPerRouble = 100.0;
    const double magnitude = std::fabs(roubles);
    const double rounded = calc::RoundToScale(magnitude, KopecksPerRouble).value_or(magnitude);
    return rounded == 0.0 ? 0.0 : std::copysign(rounded, roubles);
}

calc::PipeInputs PipeInputsOf(const Position& position) {
    calc::PipeInputs inputs;
    // A missing shape falls back to Round only to fill the inputs; EvaluatePosition never
    // evaluates a position without a shape.
    inputs.shape = position.shape.value_or(calc::ShapeKind::Round);
    // A missing alloy or an index beyond the catalogue gives NoDensity instead of reading outside
    // AlloyCatalogue.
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
    // The checks run in order and the first failure wins: shape, then the calculator, then
    // negative length and count, then the two prices.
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
    if (!values.valid())
        return values;
    // Not a fault: the position stays valid and PositionFaultText shows this as a note.
    values.coatingWithoutArea = coating && !lateralArea;

    values.massText = calc::TextFromNumber(values.pipe.roundedMass);
    if (lateralArea) {
        values.lateralAreaText = calc::TextFromNumber(values.pipe.roundedLateralArea);
        // 1 m² is 10⁶ mm², so a lateral area of 2 400 000 mm² gives 2.4 m².
        values.areaSquareMetres = values.pipe.lateralArea / SquareMillimetresPerSquareMetre;
    }
    const bool coated = coating && lateralArea;
    // Cost is mass × price per kilogram plus area in m² × coating price, rounded to kopecks; a
    // coating price alone still gives a cost. For 12.5 kg at 300 and 2.4 m² at 150, the cost is
    // 3750 + 360 = 4110.
    if (price || coated) {
        values.cost = KopecksOf(values.pipe.mass * price.value_or(0.0) +
                                (coated ? values.areaSquareMetres * *coating : 0.0));
    }
    return values;
}

std::string PositionFaultText(const Position& position, const PositionValues& values) {
    switch (values.fault) {
    case PositionFault::None:
        return values.coatingWithoutArea ? std::string(CoatingWithoutAreaNote) : std::string();
    case PositionFault::NoShape:
        return "Не задана форма сечения";
    case PositionFault::Pipe:
        return PipeFaultText(position, values.pipe.fault);
    case PositionFault::NegativeLength:
        return "Длина не может быть отрицательной";
    case PositionFault::NegativeCount:
        return "Количество не может быть отрицательным";
    case PositionFault::PriceNotANumber:
        return "Цена не задана числом";
    case PositionFault::CoatingPriceNotANumber:
        return "Цена покрытия не задана числом";
    }
    return {};
}

// Invalid positions are only counted. A NaN area is left out of the square-metre sum, and the
// optional mm² total stays empty until some valid position has a lateral area, which TextsOf uses
// to leave the area total blank.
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
