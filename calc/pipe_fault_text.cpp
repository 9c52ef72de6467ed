/*
 * Turns a pipe fault and the pipe's shape into the Russian message shown for it. Most faults have
 * one fixed text. Faults about the main dimension take the shape's own word for it, and so do the
 * wall and corner radius checks measured against it. PipeFault::None gives an empty text.
 */
#include "calc/pipe_fault_text.h"

namespace calc {

std::string_view PipeFaultText(PipeFault fault, ShapeKind shape) {
    // These two flags are worked out once for the short choices further down. Where neither holds,
    // those choices fall back to the width wording.
    const bool round = shape == ShapeKind::Round;
    const bool square = shape == ShapeKind::Square;
    switch (fault) {
    case PipeFault::None:
        return {};
    case PipeFault::MainDimensionNotANumber:
        // Each of the four shape kinds names the main dimension in its own way. Round says
        // diameter, Square says side, Rectangular says width and GivenArea says section area.
        switch (shape) {
        case ShapeKind::Round:
            return "Диаметр не задан числом";
        case ShapeKind::Square:
            return "Сторона не задана числом";
        case ShapeKind::Rectangular:
            return "Ширина не задана числом";
        case ShapeKind::GivenArea:
            return "Площадь сечения не задана числом";
        }
        // Only a shape value outside the four kinds gets here. The break then leads to the empty
        // return at the end.
        break;
    case PipeFault::HeightNotANumber:
        return "Высота не задана числом";
    case PipeFault::WallNotANumber:
        return "Стенка не задана числом";
    case PipeFault::CornerRadiusNotANumber:
        return "Радиус не задан числом";
    case PipeFault::LengthNotANumber:
        return "Длина не задана числом";
    case PipeFault::CountNotANumber:
        return "Количество труб не задано числом";
    case PipeFault::RadiusOverHalfMainDimension:
        // A corner radius exists only for square and rectangular pipes, so every shape except
        // square takes the width wording.
        return square ? "Радиус больше половины стороны" : "Радиус больше половины ширины";
    case PipeFault::RadiusOverHalfHeight:
        return "Радиус больше половины высоты";
    case PipeFault::WallOverHalfHeight:
        return "Стенка больше половины высоты";
    case PipeFault::WallOverHalfMainDimension:
        // Only round pipes speak of a diameter. Every other shape then chooses between side and
        // width, as the radius check does.
        if (round)
            return "Стенка больше половины диаметра";
        return square ? "Стенка больше половины стороны" : "Стенка больше половины ширины";
    case PipeFault::BeyondNumberRange:
        return "Число вне допустимого диапазона";
    case PipeFault::DecimalsNotANumber:
        return "Число знаков после запятой не задано числом";
    case PipeFault::DecimalsOutOfRange:
        return "Число знаков после запятой вне допустимого диапазона";
    case PipeFault::NoDensity:
        return "Не выбран сплав";
    case PipeFault::NegativeMainDimension:
        // The same choice of noun as for a non-number. Each adjective agrees in gender with its
        // noun: a diameter is masculine, the others are feminine.
        switch (shape) {
        case ShapeKind::Round:
            return "Диаметр не может быть отрицательным";
        case ShapeKind::Square:
            return "Сторона не может быть отрицательной";
        case ShapeKind::Rectangular:
            return "Ширина не может быть отрицательной";
        case ShapeKind::GivenArea:
            return "Площадь сечения не может быть отрицательной";
        }
        break;
    case PipeFault::NegativeHeight:
        return "Высота не может быть отрицательной";
    case PipeFault::NegativeWall:
        return "Стенка не может быть отрицательной";
    case PipeFault::NegativeCornerRadius:
        return "Радиус не может быть отрицательным";
    }
    // A fault value outside the enumeration ends up here, and so does a shape outside the four in
    // the inner switches. The caller gets an empty text, the same as for None.
    return {};
}

} // namespace calc
