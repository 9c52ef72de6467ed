#pragma once

// A long list for the benchmarks: every shape, with dimensions, lengths,
// alloys, decimals and prices that change from row to row.

#include "calc/number_text.h"
#include "estimate/list/list_row.h"

#include <cstddef>
#include <string>
#include <vector>

inline std::vector<estimate::ListRow> LongList(std::size_t size) {
    std::vector<estimate::ListRow> rows(size);
    const auto text = [](std::size_t n) { return calc::TextFromNumber(static_cast<double>(n)); };
    for (std::size_t i = 0; i < size; ++i) {
        estimate::Position& position = rows[i].position;
        const std::string n = text(i % 97);
        position.name = "Позиция " + text(i);
        position.shape = static_cast<calc::ShapeKind>(i % calc::ShapeKindCount);
        position.inputs = {"4" + n, "2" + n, "1,5", "3", "600" + n, text(1 + i % 9)};
        position.alloy = i % 82;
        position.decimals = text(i % 4);
        position.price = i % 3 == 0 ? "350,5" : "";
    }
    return rows;
}
