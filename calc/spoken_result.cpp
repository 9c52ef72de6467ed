/*
 * Joins the already formatted mass and lateral area into one Russian phrase with their units.
 * Without a mass the result is empty.
 */
#include "calc/spoken_result.h"

namespace calc {

std::string SpokenResult(std::string_view lateralArea, std::string_view mass) {
    if (mass.empty())
        return {};
    std::string spoken = "Масса " + std::string(mass) + " кг";
    if (!lateralArea.empty())
        spoken += ", боковая поверхность " + std::string(lateralArea) + " мм²";
    return spoken;
}

} // namespace calc
