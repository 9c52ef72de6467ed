/*
 * Evaluates one list position. Its texts become calculator inputs, the pipe calculation runs, and
 * then come the checks the calculator does not make: negative length or count, missing price
 * basis, unreadable or negative prices. From the result it derives the list's own values: area in
 * m², total metres, mass per metre, metres per tonne and a line cost rounded to the kopeck. The
 * first fault found, in the order shape, calculation, list checks, metal price, coating price,
 * cost, is the one reported. PositionFaultText puts it in Russian, naming an empty input by shape,
 * and Totals::add sums only the valid positions.
 */
#include "estimate/list/position.h"

#include "alloys/alloy_catalogue.h"
#include "calc/number_text.h"
#include "calc/pipe_fault_text.h"
#include "calc/shape_inputs.h"
#include "calc/shape_names.h"
#include "estimate/list/value_texts.h"
#include "estimate/offer/charge.h"

#include <array>
#include <cmath>
#include <string_view>

namespace estimate {
namespace {

// A square metre is 1000 × 1000 mm².
constexpr double SquareMillimetresPerSquareMetre = 1e6;

constexpr double KilogramsPerTonne = 1000.0;
constexpr double MillimetresPerMetre = 1000.0;

// What is wrong with a price text, for each price a position has.
struct PriceFaults {
    PositionFault notANumber;
    PositionFault negative;
    PositionFault beyondRange;
};
constexpr PriceFaults MetalPriceFaults = {
    PositionFault::PriceNotANumber, PositionFault::NegativePrice, PositionFault::PriceBeyondRange};
constexpr PriceFaults CoatingPriceFaults = {PositionFault::CoatingPriceNotANumber,
                                            PositionFault::NegativeCoatingPrice,
                                            PositionFault::CoatingPriceBeyondRange};

// No value and no fault means no price was given; no value with a fault means the text could not
// be taken.
struct PriceReading {
    std::optional<double> value; // nothing: no price given
    PositionFault fault = PositionFault::None;
};

// A price of nothing is one (a line given away); a negative one would take
// money away from the totals.
PriceReading ReadPrice(const std::string& text, const PriceFaults& faults) {
    // An empty text is no price, not a fault.
    if (text.empty())
        return {};
    const calc::NumberReading reading = calc::ReadNumberText(text);
    switch (reading.fault) {
    case calc::NumberTextFault::NotANumber:
        return {.value = std::nullopt, .fault = faults.notANumber};
    case calc::NumberTextFault::BeyondRange:
        return {.value = std::nullopt, .fault = faults.beyondRange};
    case calc::NumberTextFault::None:
        break;
    }
    // Zero passes, so a line can be given away; only values below zero are refused.
    if (reading.value < 0.0)
        return {.value = std::nullopt, .fault = faults.negative};
    return {.value = reading.value};
}

// How much of the position its price is for: kilograms, tonnes, metres or
// pipes.
double PricedQuantity(PriceBasis basis, const PositionValues& values) {
    // For example, 2500 kg priced per tonne is a quantity of 2,5.
    switch (basis) {
    case PriceBasis::Kilogram:
        return values.pipe.mass;
    case PriceBasis::Tonne:
        return values.pipe.mass / KilogramsPerTonne;
    case PriceBasis::Metre:
        return values.metres;
    case PriceBasis::Piece:
        return values.pipe.count;
    }
    // Reached only for a value outside the enumerators.
    return PositionValues::NotComputed;
}

// The calculation's fault as the list names it: a length beyond the double
// range is named, where the calculation says only that a number is.
PositionFault PipeFaultOf(const Position& position, const calc::PipeEvaluation& pipe) {
    // Only when the calculation reports a number beyond range and the length text itself reads as
    // beyond range; every other calculation fault is the generic Pipe, whose reason stays in
    // pipe.fault.
    if (pipe.fault == calc::PipeFault::BeyondNumberRange &&
        calc::ReadNumberText(position.input(calc::PipeInput::Length)).fault ==
            calc::NumberTextFault::BeyondRange)
        return PositionFault::LengthBeyondRange;
    return PositionFault::Pipe;
}

// The calculator's boxes take no minus sign; a list's texts come from files
// and the command line, where one can stand, and a negative length or count
// would take mass away from the totals.
bool Negative(const std::string& text) {
    // Only a text that begins with the sign can be negative: the rest are
    // not read a second time.
    return text.starts_with('-') && calc::NumberFromText(text).value_or(0.0) < 0.0;
}

// The checks of a position that the calculation does not make, after it
// found a pipe: the first fault, or none.
PositionFault ListFault(const Position& position) {
    // Runs only after the calculation found a valid pipe; the length is checked first, then the
    // count, then the price basis.
    if (Negative(position.input(calc::PipeInput::Length)))
        return PositionFault::NegativeLength;
    if (Negative(position.input(calc::PipeInput::Count)))
        return PositionFault::NegativeCount;
    if (!position.priceBasis)
        return PositionFault::NoPriceBasis;
    return PositionFault::None;
}

// Shown as the text of a valid position with coatingWithoutArea set, since that row still counts.
constexpr std::string_view CoatingWithoutAreaNote =
    "Покрытие не посчитано: у профиля с заданной площадью сечения нет боковой поверхности";

// What a list says of an input left empty, by shape where the name differs
// (in the order of calc::ShapeKind).
struct MissingInput {
    calc::PipeFault fault;
    calc::PipeInput input;
    // One text for each shape, indexed by calc::ShapeKind.
    std::array<std::string_view, calc::ShapeKindCount> text;
};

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
    // The shape is dereferenced without a check; PositionFault::Pipe is set only after
    // EvaluatePosition has returned early for a missing shape.
    const calc::ShapeKind shape = *position.shape;
    for (const MissingInput& missing : MissingInputs) {
        // Matches only when the calculation's fault is this input's unreadable number and its text
        // is empty. For example, an empty radius on a square pipe gives "Не указан радиус: для
        // квадратной трубы допустим R 0"; a non-empty unreadable text falls through to the
        // calculation's own reason.
        if (missing.fault == fault && position.input(missing.input).empty())
            return std::string(missing.text[static_cast<std::size_t>(shape)]);
    }
    return std::string(calc::PipeFaultText(fault, shape));
}

} // namespace

std::optional<double> PricePerKilogram(const Position& position, const PositionValues& values) {
    // Nothing for an invalid position, a missing basis, or a zero mass, which would be divided by.
    if (!values.valid() || !position.priceBasis || !(values.pipe.mass > 0.0))
        return std::nullopt;
    const std::optional<double> price = ReadPrice(position.price, MetalPriceFaults).value;
    if (!price)
        return std::nullopt;
    // The metal's amount over the mass. For example, 2000 kg at 100000 руб/т: 2 × 100000 / 2000 =
    // 100 руб/кг.
    return PricedQuantity(*position.priceBasis, values) * *price / values.pipe.mass;
}

double KopecksOf(double roubles) {
    constexpr double KopecksPerRouble = 100.0;
    // The magnitude is rounded and the sign put back, so halves go away from zero; where
    // RoundToScale gives nothing, the unrounded magnitude is kept.
    const double magnitude = std::fabs(roubles);
    const double rounded = calc::RoundToScale(magnitude, KopecksPerRouble).value_or(magnitude);
    // A result of zero is returned as +0, so -0,004 does not become a negative zero.
    return rounded == 0.0 ? 0.0 : std::copysign(rounded, roubles);
}

bool WithinLargestAmount(double roubles) {
    // The amount is compared after rounding to the kopeck, so one that rounds down to
    // LargestAmount passes.
    return std::fabs(KopecksOf(roubles)) <= LargestAmount;
}

calc::PipeInputs PipeInputsOf(const Position& position) {
    calc::PipeInputs inputs;
    // A missing shape is given as Round, a missing or out-of-catalogue alloy as calc::NoDensity;
    // EvaluatePosition refuses a missing shape before these inputs are used.
    inputs.shape = position.shape.value_or(calc::ShapeKind::Round);
    inputs.density = position.alloy && *position.alloy < alloys::AlloyCount
                         ? alloys::AlloyCatalogue[*position.alloy].density
                         : calc::NoDensity;
    // Every input's text is copied as it stands; the calculation reads the numbers.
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
    // The list's own checks run only on a pipe the calculation took; otherwise the calculation's
    // fault is kept.
    values.fault = values.pipe.valid() ? ListFault(position) : PipeFaultOf(position, values.pipe);
    // Both prices are read every time, but a price fault replaces no earlier fault, and the metal
    // price's fault comes before the coating's.
    const PriceReading price = ReadPrice(position.price, MetalPriceFaults);
    const PriceReading coating = ReadPrice(position.coatingPerSquareMetre, CoatingPriceFaults);
    if (values.valid())
        values.fault = price.fault != PositionFault::None ? price.fault : coating.fault;
    if (!values.valid())
        return values;
    const bool lateralArea = calc::HasLateralArea(*position.shape);
    // Only a given coating price on a shape without lateral area sets the note; a missing coating
    // sets nothing.
    values.coatingWithoutArea = coating.value && !lateralArea;
    if (lateralArea)
        values.areaSquareMetres = values.pipe.lateralArea / SquareMillimetresPerSquareMetre;
    // Lengths are in mm. For example, 10 pipes of 6000 mm make 60 m.
    values.metres = values.pipe.count * values.pipe.length / MillimetresPerMetre;
    values.massText = calc::TextFromNumber(values.pipe.roundedMass);
    if (lateralArea)
        values.lateralAreaText = calc::TextFromNumber(values.pipe.roundedLateralArea);
    // With no length (no pipes, or pipes of length 0), the mass per metre and metres per tonne
    // stay NaN.
    if (values.metres > 0.0 && std::isfinite(values.metres)) {
        values.massPerMetre = values.pipe.mass / values.metres;
        // For example, 1,2 kg per metre gives 833,3 m in a tonne.
        values.metresPerTonne = KilogramsPerTonne / values.massPerMetre;
    }
    const bool coated = coating.value && lateralArea;
    if (price.value || coated) {
        // Each part is charged from texts: the priced quantity's text and the price turned back
        // into text. A part that is not charged counts as 0.
        const std::optional<double> metal =
            price.value ? ChargedAmount(ChargedQuantityText(position, values),
                                        calc::TextFromNumber(*price.value))
                        : 0.0;
        const std::optional<double> coatingCost =
            coated ? ChargedAmount(SquareMetresText(values), calc::TextFromNumber(*coating.value))
                   : 0.0;
        // A part that cannot be charged, or a sum beyond LargestAmount, refuses the whole line.
        // The refused values keep only the fault and the pipe, and every derived value and text is
        // dropped.
        if (!metal || !coatingCost || !WithinLargestAmount(*metal + *coatingCost)) {
            PositionValues refused;
            refused.fault = PositionFault::CostBeyondRange;
            refused.pipe = values.pipe;
            return refused;
        }
        // The metal and coating parts are added first and rounded once.
        values.cost = KopecksOf(*metal + *coatingCost);
    }
    return values;
}

std::string PositionFaultText(const Position& position, const PositionValues& values) {
    switch (values.fault) {
    case PositionFault::None:
        // A valid position has text only for the coating note.
        return values.coatingWithoutArea ? std::string(CoatingWithoutAreaNote) : std::string();
    case PositionFault::NoShape:
        return std::string(calc::NoShapeText);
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
    case PositionFault::LengthBeyondRange:
        return "Длина вне диапазона чисел";
    case PositionFault::NegativePrice:
        return "Цена не может быть отрицательной";
    case PositionFault::PriceBeyondRange:
        return "Цена вне диапазона чисел";
    case PositionFault::NegativeCoatingPrice:
        return "Цена покрытия не может быть отрицательной";
    case PositionFault::CoatingPriceBeyondRange:
        return "Цена покрытия вне диапазона чисел";
    case PositionFault::NoPriceBasis:
        return "Не задано, за что цена: кг, т, м или шт";
    case PositionFault::CostBeyondRange:
        return "Стоимость больше " + AmountLimitText() + " руб";
    }
    // Reached only for a value outside the enumerators.
    return {};
}

void Totals::add(const PositionValues& values) {
    // Invalid positions are counted and add to no sum.
    if (!values.valid()) {
        ++invalidCount;
        return;
    }
    ++validCount;
    mass += values.pipe.mass;
    metres += values.metres;
    // Given-area profiles have NaN areas and are left out; the mm² total stays empty until some
    // valid position has a lateral area.
    if (!std::isnan(values.areaSquareMetres))
        areaSquareMetres += values.areaSquareMetres;
    if (!std::isnan(values.pipe.lateralArea))
        lateralArea = lateralArea.value_or(0.0) + values.pipe.lateralArea;
    // Only positions with an amount add to the cost, which stays empty while none has one.
    if (values.cost)
        cost = cost.value_or(0.0) + *values.cost;
}

} // namespace estimate
