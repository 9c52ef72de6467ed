#pragma once

// A list's row for a pipe, as the tests of the list build them.

#include "calc/pipe.h"
#include "estimate/formats/csv_columns.h"

#include <array>
#include <cstddef>
#include <string>

namespace estimate_test {

inline estimate::ListRow PipeRow(std::string name, calc::ShapeKind shape,
                                 std::array<std::string, calc::PipeInputCount> inputs,
                                 std::string decimals, std::size_t alloy = 0) {
    estimate::ListRow row;
    row.position.name = std::move(name);
    row.position.shape = shape;
    row.position.inputs = std::move(inputs);
    row.position.alloy = alloy;
    row.position.decimals = std::move(decimals);
    return row;
}

} // namespace estimate_test
