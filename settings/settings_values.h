#pragma once

// The state that the calculator window keeps from one run to the next, as the
// window's load restores it and its unload stores it.

#include "calc/pipe.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace settings {

// The input boxes whose texts are kept: the calculation's six inputs, in the
// order of their boxes Текст2 to Текст7.
using InputText = calc::PipeInput;
inline constexpr int InputTextCount = static_cast<int>(calc::PipeInputCount);

struct SettingsValues {
    std::int16_t alloyPosition = 0; // selected position of the alloy list
    std::uint8_t shapeKind = 0;     // 0 round, 1 square, 2 rectangular, 3 given area
    std::array<QString, InputTextCount> inputTexts; // indexed by InputText
    // Number of decimals. Loading gives 0 when nothing is stored; saving
    // without a value keeps what the store holds (the decimals box did not
    // hold a number).
    std::optional<double> decimals = 0.0;
    std::int16_t alloyListHidden = 0; // 1 while the alloy list is hidden

    QString& text(InputText which) { return inputTexts[static_cast<int>(which)]; }
    const QString& text(InputText which) const { return inputTexts[static_cast<int>(which)]; }

    friend bool operator==(const SettingsValues&, const SettingsValues&) = default;
};

} // namespace settings
