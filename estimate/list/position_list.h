#pragma once

// A list of pipes (Смета): its rows with the values the calculation makes of
// each, and the totals over them. A row is computed when it enters the list
// or changes, never again, so a long list stays quick to scroll and edit.

#include "estimate/list/list_row.h"
#include "estimate/list/position.h"

#include <cstddef>
#include <memory>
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
    std::string metres; // to the millimetre
    std::string mass;
    std::string lateralArea; // mm²
    std::string areaSquareMetres;
    std::string cost;
};

// A copy of a list costs a pointer a row: rows are shared, never changed in
// place, so that a copy handed to another thread (the kept list's writer)
// stays as it was whatever happens to the list after.
class PositionList {
public:
    std::size_t size() const { return entries_.size(); }
    const ListRow& row(std::size_t at) const { return entries_[at]->row; }
    const PositionValues& values(std::size_t at) const { return entries_[at]->values; }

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
    // Rows anywhere in the list, with one sum of the totals: `at` without
    // repeats, each row going where `at` says.
    void replaceEach(std::span<const std::size_t> at, std::span<const ListRow> rows);
    // The list in another order: `order[i]` is the row that comes to stand
    // at i, each row once.
    void reorder(std::span<const std::size_t> order);
    // Moves one row so that it stands at `to` afterwards.
    void move(std::size_t from, std::size_t to);
    void assign(std::vector<ListRow> rows);
    // Moves the rows of `other`, with what was computed of them, to the end
    // of this list: a list read and computed in another thread joins the
    // window's without a row computed again or copied.
    void append(PositionList&& other);
    // Moves the rows from `from` on out, into a list of their own.
    PositionList takeTail(std::size_t from);

    // Sums of the unrounded values of the valid rows.
    const Totals& totals() const { return totals_; }
    // The most decimals that a valid row rounds to: the totals show as many.
    double totalsDecimals() const { return totalsDecimals_; }
    // The totals' texts, made once for each change of the list.
    const TotalsTexts& totalsTexts() const { return totalsTexts_; }

private:
    // A row with what is computed of it, made once.
    struct Entry {
        explicit Entry(ListRow row);
        ListRow row;
        PositionValues values;
        double decimals; // the row's decimals as a number, for the totals
    };
    using Shared = std::shared_ptr<const Entry>;

    static std::vector<Shared> Entries(std::span<const ListRow> rows);
    void sum();

    std::vector<Shared> entries_;
    Totals totals_;
    double totalsDecimals_ = 0.0;
    TotalsTexts totalsTexts_;
};

} // namespace estimate
