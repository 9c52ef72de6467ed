#pragma once

// The results as a screen reader says them once typing pauses: each value
// with its name and unit, which the boxes' captions give only to the eye.

#include <string>
#include <string_view>

namespace calc {

// "Масса 0,31 кг, боковая поверхность 62831,85 мм²"; the mass alone where
// the lateral area is empty, as for the given-area shape. Empty without a
// mass.
std::string SpokenResult(std::string_view lateralArea, std::string_view mass);

} // namespace calc
