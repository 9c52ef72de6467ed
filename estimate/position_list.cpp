/*
 * Keeps the positions of a list together with their evaluated values in two parallel vectors,
 * rows_ and values_, which every edit changes at the same indices. A row is evaluated only when it
 * enters the list, by insert, insertEach, replace or assign; moving and removing carry the
 * existing values along. Each edit ends with sum(), which rebuilds the totals and their texts, so
 * totals() and totalsTexts() always describe the current rows.
 */
#include "estimate/position_list.h"

#include "calc/number_text.h"
#include "estimate/value_texts.h"

#include <algorithm>
#include <iterator>

namespace estimate {
namespace {

// With 2 decimals in mm², the m² total shows 8, the same precision.
constexpr double SquareMetreDecimals = 6.0; // decimals more in m² than in mm²

TotalsTexts TextsOf(const Totals& totals, double decimals) {
    TotalsTexts texts;
    // With no valid position all total texts stay empty.
    if (totals.validCount == 0)
        return texts;
    texts.mass = Grouped(RoundedText(totals.mass, ShownDecimals(totals.mass, decimals)));
    if (totals.lateralArea)
        texts.lateralArea = Grouped(RoundedText(*totals.lateralArea, decimals));
    texts.areaSquareMetres =
        Grouped(RoundedText(totals.areaSquareMetres, decimals + SquareMetreDecimals));
    // The line amounts are kopecks already: the rounding only takes away
    // what adding doubles leaves in the last digits.
    if (totals.cost)
        texts.cost = Grouped(MoneyText(*totals.cost));
    return texts;
}

} // namespace

std::string PositionList::faultText(std::size_t at) const {
    return RowFaultText(rows_[at], values_[at]);
}

void PositionList::insert(std::size_t at, std::span<const ListRow> rows) {
    // Rows and their fresh values go in at the same index, keeping the two vectors parallel.
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at), rows.begin(), rows.end());
    std::vector<PositionValues> values;
    values.reserve(rows.size());
    for (const ListRow& row : rows)
        values.push_back(EvaluatePosition(row.position));
    values_.insert(values_.begin() + static_cast<std::ptrdiff_t>(at),
                   std::make_move_iterator(values.begin()), std::make_move_iterator(values.end()));
    sum();
}

std::vector<ListRow> PositionList::remove(std::size_t at, std::size_t count) {
    const auto first = rows_.begin() + static_cast<std::ptrdiff_t>(at);
    const auto last = first + static_cast<std::ptrdiff_t>(count);
    // The rows are moved out before erasing and handed back; their values are dropped.
    std::vector<ListRow> removed(std::make_move_iterator(first), std::make_move_iterator(last));
    rows_.erase(first, last);
    values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(at),
                  values_.begin() + static_cast<std::ptrdiff_t>(at + count));
    sum();
    return removed;
}

// `at` must be ascending and within the list, since one pass matches it against each index in
// turn. Kept rows are compacted forward along with their values.
std::vector<ListRow> PositionList::removeEach(std::span<const std::size_t> at) {
    std::vector<ListRow> removed;
    removed.reserve(at.size());
    std::size_t kept = 0;
    auto next = at.begin();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (next != at.end() && *next == i) {
            removed.push_back(std::move(rows_[i]));
            ++next;
            continue;
        }
        if (kept != i) {
            rows_[kept] = std::move(rows_[i]);
            values_[kept] = std::move(values_[i]);
        }
        ++kept;
    }
    rows_.resize(kept);
    values_.resize(kept);
    sum();
    return removed;
}

void PositionList::insertEach(std::span<const std::size_t> at, std::span<const ListRow> rows) {
    std::vector<ListRow> merged;
    std::vector<PositionValues> values;
    const std::size_t size = rows_.size() + rows.size();
    merged.reserve(size);
    values.reserve(size);
    std::size_t old = 0;
    std::size_t added = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // `at` holds ascending indices in the merged list; once the old rows run out, the
        // remaining new rows are appended. For rows A, B with at {1, 3} and new rows X, Y, the
        // result is A, X, B, Y. Only the new rows are evaluated; the old values are moved across.
        if (added < rows.size() && (at[added] == i || old == rows_.size())) {
            merged.push_back(rows[added]);
            values.push_back(EvaluatePosition(rows[added].position));
            ++added;
        } else {
            merged.push_back(std::move(rows_[old]));
            values.push_back(std::move(values_[old]));
            ++old;
        }
    }
    rows_ = std::move(merged);
    values_ = std::move(values);
    sum();
}

void PositionList::replace(std::size_t at, ListRow row) {
    // Evaluated before the move, while `row` still holds its position.
    values_[at] = EvaluatePosition(row.position);
    rows_[at] = std::move(row);
    sum();
}

void PositionList::move(std::size_t from, std::size_t to) {
    const auto rotate = [&](auto& items) {
        const auto at = [&](std::size_t i) {
            return items.begin() + static_cast<std::ptrdiff_t>(i);
        };
        // Moving forward shifts the rows between one place back: from 1 to 3 turns A B C D into A
        // C D B, and from 3 to 1 gives A D B C.
        if (from < to)
            std::rotate(at(from), at(from + 1), at(to + 1));
        else
            std::rotate(at(to), at(from), at(from + 1));
    };
    rotate(rows_);
    rotate(values_);
    sum();
}

void PositionList::assign(std::vector<ListRow> rows) {
    rows_.clear();
    values_.clear();
    // Goes through insert so every row is evaluated and the totals are summed once.
    insert(0, rows);
}

// From the start each time: adding and taking away doubles would leave the
// totals of an edited list a few units in the last digit off a fresh sum.
void PositionList::sum() {
    // The totals decimals are the largest decimals among valid rows, 0 when there are none;
    // decimals text that is not a number counts as 0, and the first valid row's value is taken as
    // it stands.
    totals_ = Totals();
    totalsDecimals_ = 0.0;
    bool first = true;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        totals_.add(values_[i]);
        if (!values_[i].valid())
            continue;
        const double decimals = calc::NumberFromText(rows_[i].position.decimals).value_or(0.0);
        totalsDecimals_ = first ? decimals : std::max(totalsDecimals_, decimals);
        first = false;
    }
    totalsTexts_ = TextsOf(totals_, totalsDecimals_);
}

} // namespace estimate
