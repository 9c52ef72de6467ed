/*
 * Holds the list's rows as shared, immutable entries. Each entry keeps its row, the values
 * evaluated once when it entered the list, and its decimals read as a number. Every edit changes
 * the vector of entries and then calls sum, which recomputes the totals and their texts from the
 * start. Moving, reordering or splitting moves only the shared pointers, so no row is evaluated
 * again. The operations over several indices (removeEach, insertEach, replaceEach) take those
 * indices in ascending order.
 */
#include "estimate/list/position_list.h"

#include "calc/number_text.h"
#include "estimate/list/value_texts.h"

#include <algorithm>
#include <iterator>

namespace estimate {
namespace {

// For example, decimals 2 in mm² become 8 decimals in m².
constexpr double SquareMetreDecimals = 6.0; // decimals more in m² than in mm²
constexpr double MillimetreDecimals = 3.0;  // of a length in metres

// All texts stay empty when no row is valid. Metres are shown to the millimetre, mass with
// ShownDecimals, and lateral area only when some valid row has one.
TotalsTexts TextsOf(const Totals& totals, double decimals) {
    TotalsTexts texts;
    if (totals.validCount == 0)
        return texts;
    texts.metres = Grouped(RoundedText(totals.metres, MillimetreDecimals));
    texts.mass = Grouped(RoundedText(totals.mass, ShownDecimals(totals.mass, decimals)));
    if (totals.lateralArea)
        texts.lateralArea = Grouped(RoundedText(*totals.lateralArea, decimals));
    texts.areaSquareMetres =
        Grouped(RoundedText(totals.areaSquareMetres, decimals + SquareMetreDecimals));
    // The line amounts are kopecks already: the rounding only takes away
    // what adding doubles leaves in the last digits.
    if (totals.cost)
        texts.cost = ShownAmount(*totals.cost);
    return texts;
}

} // namespace

// Values and decimals use this->row, because the parameter has already been moved from; decimals
// that cannot be read count as 0.
PositionList::Entry::Entry(ListRow row)
    : row(std::move(row)), values(EvaluatePosition(this->row.position)),
      decimals(calc::NumberFromText(this->row.position.decimals).value_or(0.0)) {}

// Each row is copied into a new entry and evaluated there.
std::vector<PositionList::Shared> PositionList::Entries(std::span<const ListRow> rows) {
    std::vector<Shared> entries;
    entries.reserve(rows.size());
    for (const ListRow& row : rows)
        entries.push_back(std::make_shared<const Entry>(row));
    return entries;
}

std::string PositionList::faultText(std::size_t at) const {
    return RowFaultText(row(at), values(at));
}

// at may be from 0 to the size; the new rows go before the entry at that index, in their order.
void PositionList::insert(std::size_t at, std::span<const ListRow> rows) {
    std::vector<Shared> entries = Entries(rows);
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at),
                    std::make_move_iterator(entries.begin()),
                    std::make_move_iterator(entries.end()));
    sum();
}

// The removed rows are copied out in list order before their entries are erased.
std::vector<ListRow> PositionList::remove(std::size_t at, std::size_t count) {
    const auto first = entries_.begin() + static_cast<std::ptrdiff_t>(at);
    const auto last = first + static_cast<std::ptrdiff_t>(count);
    std::vector<ListRow> removed;
    removed.reserve(count);
    for (auto entry = first; entry != last; ++entry)
        removed.push_back((*entry)->row);
    entries_.erase(first, last);
    sum();
    return removed;
}

// The indices must be ascending and distinct: the walk only moves forward, so an index out of
// order is never matched and its row stays.
std::vector<ListRow> PositionList::removeEach(std::span<const std::size_t> at) {
    std::vector<ListRow> removed;
    removed.reserve(at.size());
    std::size_t kept = 0;
    auto next = at.begin();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (next != at.end() && *next == i) {
            removed.push_back(entries_[i]->row);
            ++next;
            continue;
        }
        // Kept entries are compacted in the same pass, and an entry already in place is not moved
        // onto itself.
        if (kept != i)
            entries_[kept] = std::move(entries_[i]);
        ++kept;
    }
    entries_.resize(kept);
    sum();
    return removed;
}

// The indices are those the new rows will have in the merged list, ascending. For example, A B
// with at {0, 2} and rows X Y gives X A Y B.
void PositionList::insertEach(std::span<const std::size_t> at, std::span<const ListRow> rows) {
    std::vector<Shared> merged;
    const std::size_t size = entries_.size() + rows.size();
    merged.reserve(size);
    std::size_t old = 0;
    std::size_t added = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // Once the old entries run out, the remaining new rows go at the end whatever their
        // indices.
        if (added < rows.size() && (at[added] == i || old == entries_.size()))
            merged.push_back(std::make_shared<const Entry>(rows[added++]));
        else
            merged.push_back(std::move(entries_[old++]));
    }
    entries_ = std::move(merged);
    sum();
}

void PositionList::replace(std::size_t at, ListRow row) {
    entries_[at] = std::make_shared<const Entry>(std::move(row));
    sum();
}

void PositionList::replaceEach(std::span<const std::size_t> at, std::span<const ListRow> rows) {
    // Each replaced row is evaluated again; the others keep their entries.
    for (std::size_t i = 0; i < at.size(); ++i)
        entries_[at[i]] = std::make_shared<const Entry>(rows[i]);
    sum();
}

// order[k] is the old index of the row that ends up at k.
void PositionList::reorder(std::span<const std::size_t> order) {
    std::vector<Shared> entries;
    entries.reserve(order.size());
    for (const std::size_t from : order)
        entries.push_back(std::move(entries_[from]));
    entries_ = std::move(entries);
    sum();
}

void PositionList::move(std::size_t from, std::size_t to) {
    const auto at = [&](std::size_t i) {
        return entries_.begin() + static_cast<std::ptrdiff_t>(i);
    };
    // For example, in A B C D, moving from 1 to 3 gives A C D B, and moving from 3 to 1 gives A D
    // B C.
    if (from < to)
        std::rotate(at(from), at(from + 1), at(to + 1));
    else
        std::rotate(at(to), at(from), at(from + 1));
    sum();
}

// The rows are moved into new entries, and every one is evaluated.
void PositionList::assign(std::vector<ListRow> rows) {
    entries_.clear();
    entries_.reserve(rows.size());
    for (ListRow& row : rows)
        entries_.push_back(std::make_shared<const Entry>(std::move(row)));
    sum();
}

void PositionList::append(PositionList&& other) {
    entries_.insert(entries_.end(), std::make_move_iterator(other.entries_.begin()),
                    std::make_move_iterator(other.entries_.end()));
    // The other list is left empty, with its totals summed again to zero.
    other.entries_.clear();
    other.sum();
    sum();
}

// Rows from the index to the end move to the new list; both lists have their totals summed again.
PositionList PositionList::takeTail(std::size_t from) {
    PositionList tail;
    const auto first = entries_.begin() + static_cast<std::ptrdiff_t>(from);
    tail.entries_.assign(std::make_move_iterator(first), std::make_move_iterator(entries_.end()));
    entries_.erase(first, entries_.end());
    tail.sum();
    sum();
    return tail;
}

// From the start each time: adding and taking away doubles would leave the
// totals of an edited list a few units in the last digit off a fresh sum.
// Each row's numbers were made when it entered the list, so this is one
// quick pass, even over a million rows.
void PositionList::sum() {
    totals_ = Totals();
    // The totals' decimals are the largest over the valid rows, and 0 when there are none.
    totalsDecimals_ = 0.0;
    bool first = true;
    for (const Shared& entry : entries_) {
        totals_.add(entry->values);
        if (!entry->values.valid())
            continue;
        totalsDecimals_ = first ? entry->decimals : std::max(totalsDecimals_, entry->decimals);
        first = false;
    }
    // The texts are made here once, so showing the totals does no rounding.
    totalsTexts_ = TextsOf(totals_, totalsDecimals_);
}

} // namespace estimate
