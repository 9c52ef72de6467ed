#pragma once

// A list of pipes (Смета): its rows with the values the calculation makes of
// each, and the totals over them. A row is computed when it enters the list
// or changes, never again, so a long list stays quick to scroll and edit.

#include "estimate/list_row.h"
#include "estimate/position.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace estimate {

// The totals as every face shows them, grouped: each sum rounded once, the
// mass and the lateral area to the list's decimals (the area in m² with six
// more; the mass with at least two significant digits), the cost, a sum of
// line amounts in kopecks, to the kopeck. Empty while no row is valid, the lateral area also
// while no valid row has one, and the cost while no row has prices.
struct TotalsTexts {
    std::string mass;
    std::string lateralArea; // mm²
    std::string areaSquareMetres;
    std::string cost;
};

class PositionList {
public:
    std::size_t size() const { return rows_.size(); }
    const ListRow& row(std::size_t at) const { return rows_[at]; }
    const PositionValues& values(std::size_t at) const { return values_[at]; }
    std::span<const ListRow> rows() const { return rows_; }

    // Why the row is no pipe, in Russian; empty when it is one.
    std::string faultText(std::size_t at) const;

    void insert(std::size_t at, std::span<const ListRow> rows);
    // Gives the removed rows back.
    std::vector<ListRow> remove(std::size_t at, std::size_t count);
    // Rows that need not stand together, in one pass over the list however
    // many they are: `at` ascending, without repeats. Removal gives the rows
    // back; insertion puts each row where `at` says it stands afterwards.
    std::vector<ListRow> removeEach(std::span<const std::size_t> at);
    void insertEach(std::span<const std::size_t> at, std::span<const ListRow> rows);
    void replace(std::size_t at, ListRow row);
    // Moves one row so that it stands at `to` afterwards.
    void move(std::size_t from, std::size_t to);
    void assign(std::vector<ListRow> rows);

    // Sums of the unrounded values of the valid rows.
    const Totals& totals() const { return totals_; }
    // The most decimals that a valid row rounds to: the totals show as many.
    double totalsDecimals() const { return totalsDecimals_; }
    // The totals' texts, made once for each change of the list.
    const TotalsTexts& totalsTexts() const { return totalsTexts_; }

private:
    void sum();

    std::vector<ListRow> rows_;
    std::vector<PositionValues> values_;
    Totals totals_;
    double totalsDecimals_ = 0.0;
    TotalsTexts totalsTexts_;
};

} // namespace estimate
