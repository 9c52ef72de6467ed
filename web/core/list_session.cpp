/*
 * Holds one list document (its rows, offer and cut) for the web page, with named undo and redo
 * steps. Every change copies the document, edits the copy and passes it to commit. commit pushes
 * the old document with the change's name onto the undo stack, clears redo and installs the copy.
 * A refused or no-op change returns before commit, so neither the document nor the history moves.
 * undo and redo swap the document with the top of one stack and push the displaced document onto
 * the other. Selections pass through SelectedRows, and document files through ReadHeld.
 */
#include "web/core/list_session.h"

#include "calc/number_text.h"
#include "estimate/formats/document.h"
#include "estimate/formats/list_csv.h"
#include "estimate/list/list_edit.h"
#include "estimate/list/list_limits.h"

#include <algorithm>
#include <utility>

namespace web {
namespace {

using estimate::HeldDocument;
using estimate::ListRow;

// Ascending, without repeats, within the list: as the window's selection.
std::vector<std::size_t> SelectedRows(std::vector<std::size_t> rows, std::size_t size) {
    // For example, {5, 2, 2, 9} with size 6 becomes {2, 5}.
    std::erase_if(rows, [size](std::size_t row) { return row >= size; });
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// The blanks the dialog's boxes drop around a text (QString::trimmed):
// ASCII white space and the no-break space.
std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view Blanks = " \t\n\v\f\r";
    constexpr std::string_view NoBreakSpace = "\xC2\xA0";
    // Loops until a pass removes nothing, because ASCII blanks and the two-byte no-break space may
    // alternate. For example, a no-break space, a space, "5" and a space take three passes to
    // become "5". A text made only of blanks becomes empty.
    for (bool trimmed = true; trimmed;) {
        trimmed = false;
        if (!text.empty() && Blanks.find(text.front()) != std::string_view::npos) {
            text.remove_prefix(1);
            trimmed = true;
        } else if (text.starts_with(NoBreakSpace)) {
            text.remove_prefix(NoBreakSpace.size());
            trimmed = true;
        }
        if (!text.empty() && Blanks.find(text.back()) != std::string_view::npos) {
            text.remove_suffix(1);
            trimmed = true;
        } else if (text.ends_with(NoBreakSpace)) {
            text.remove_suffix(NoBreakSpace.size());
            trimmed = true;
        }
    }
    return text;
}

std::string JoinedName(std::string_view prefix, std::string_view name) {
    // An empty step name gives an empty text rather than a bare prefix.
    return name.empty() ? std::string() : std::string(prefix) + " " + std::string(name);
}

} // namespace

ListSession::ListSession() = default;

void ListSession::commit(std::string name, HeldDocument after) {
    // The history holds at most HistorySteps undo steps; when full, the oldest is dropped before
    // the new one is pushed.
    if (undo_.size() == HistorySteps)
        undo_.erase(undo_.begin());
    // The current document is moved into the step before the new one is installed, so undo
    // restores exactly what was shown.
    undo_.push_back({std::move(document_), std::move(name)});
    // A new change starts a fresh branch, so any redo steps become meaningless and are discarded.
    redo_.clear();
    document_ = std::move(after);
}

Reading ListSession::add(const estimate::Position& position) {
    // The position is evaluated before anything is copied. An invalid one is refused with its
    // fault text and an empty message, and the list stays unchanged.
    const estimate::PositionValues values = estimate::EvaluatePosition(position);
    if (!values.valid())
        return {std::string(estimate::NotAddedPrefix) +
                    estimate::PositionFaultText(position, values),
                {}};
    HeldDocument after = document_;
    // The row is appended at the old size: with 3 rows, the new row is index 3, which AddedText
    // reports.
    const std::size_t at = after.rows.size();
    ListRow row;
    row.position = position;
    after.rows.insert(at, {&row, 1});
    commit(std::string(estimate::AdditionName), std::move(after));
    return {std::nullopt, estimate::AddedText(at)};
}

CellEdit ListSession::setCell(std::size_t row, estimate::ListColumn column, std::string_view text) {
    // A row past the end returns an empty edit with no refusal and no note.
    if (row >= document_.rows.size())
        return {};
    const ListRow& before = document_.rows.row(row);
    if (std::optional<std::string> refusal = estimate::CellRefusal(before, column, text))
        return {std::move(refusal), {}};
    std::optional<ListRow> edited = estimate::EditedRow(before, column, text);
    // A commit happens only when the edit yields a row that differs from the old one, so retyping
    // the same value adds no undo step. The decimal-comma note is still returned.
    if (edited && !(*edited == before)) {
        HeldDocument after = document_;
        after.rows.replace(row, std::move(*edited));
        commit(estimate::EditName(column), std::move(after));
    }
    return {std::nullopt, estimate::DecimalCommaNote(column, text)};
}

std::optional<std::size_t> ListSession::duplicate(std::vector<std::size_t> rows) {
    // The selection is cleaned first, so rows past the end and repeats never get copied.
    rows = SelectedRows(std::move(rows), document_.rows.size());
    if (rows.empty())
        return std::nullopt;
    std::vector<ListRow> copies;
    for (const std::size_t row : rows)
        copies.push_back(document_.rows.row(row));
    // The copies go in as one block right after the last selected row, in list order. For example,
    // selecting {1, 3} in 5 rows inserts copies of rows 1 and 3 at index 4 and returns 4.
    const std::size_t at = rows.back() + 1;
    HeldDocument after = document_;
    after.rows.insert(at, copies);
    commit(std::string(estimate::DuplicationName), std::move(after));
    return at;
}

bool ListSession::remove(std::vector<std::size_t> rows) {
    rows = SelectedRows(std::move(rows), document_.rows.size());
    if (rows.empty())
        return false;
    HeldDocument after = document_;
    // removeEach receives the rows ascending and unique, as SelectedRows leaves them.
    after.rows.removeEach(rows);
    commit(std::string(estimate::RemovalName), std::move(after));
    return true;
}

// The row nearest the way goes moves first, so that none jumps over another.
bool ListSession::move(std::vector<std::size_t> rows, int step) {
    rows = SelectedRows(std::move(rows), document_.rows.size());
    // Any step other than ±1 is refused, and so is a block touching the edge it moves toward. For
    // example, moving {0, 2} up fails because row 0 is already at the top. Moving {1, 2} down in 4
    // rows moves row 2 to 3 first, then row 1 to 2.
    if (rows.empty() || (step != -1 && step != 1) || (step < 0 && rows.front() == 0) ||
        (step > 0 && rows.back() + 1 >= document_.rows.size()))
        return false;
    HeldDocument after = document_;
    if (step < 0) {
        for (const std::size_t row : rows)
            after.rows.move(row, row - 1);
    } else {
        for (auto row = rows.rbegin(); row != rows.rend(); ++row)
            after.rows.move(*row, *row + 1);
    }
    commit(std::string(estimate::MoveName), std::move(after));
    return true;
}

bool ListSession::sort(estimate::ListColumn column, bool descending) {
    // SortedRows gives the new order as old row indices. If that sequence is already ascending,
    // the list would not change, so false is returned and no step is recorded.
    const std::vector<std::size_t> sorted =
        estimate::SortedRows(document_.rows, column, descending);
    if (std::is_sorted(sorted.begin(), sorted.end()))
        return false;
    HeldDocument after = document_;
    after.rows.reorder(sorted);
    commit(estimate::SortName(estimate::ColumnTitle(column)), std::move(after));
    return true;
}

OfferEdit ListSession::setOffer(const std::vector<std::string>& fields,
                                const std::vector<bool>& switches) {
    estimate::Offer offer = document_.offer;
    // Fields are trimmed and checked in table order. The first refusal returns its reason and
    // index, and the edits made so far exist only in the local copy, so nothing is saved. Entries
    // beyond the tables are ignored, and a shorter input leaves the remaining fields as they were.
    for (std::size_t i = 0; i < estimate::OfferFields.size() && i < fields.size(); ++i) {
        const std::string_view text = Trimmed(fields[i]);
        const estimate::OfferFieldTraits& traits = estimate::OfferFields[i];
        if (std::optional<std::string> why = estimate::OfferRefusal(traits.field, text))
            return {std::move(why), static_cast<int>(i)};
        offer.*traits.member = text;
    }
    for (std::size_t i = 0; i < estimate::OfferSwitches.size() && i < switches.size(); ++i)
        offer.*estimate::OfferSwitches[i].member = switches[i];
    // Submitting the offer unchanged records no undo step.
    if (!(offer == document_.offer)) {
        HeldDocument after = document_;
        after.offer = std::move(offer);
        commit(std::string(estimate::OfferChangeName), std::move(after));
    }
    return {};
}

// As the dialog reads its length box: a decimal point is the comma.
estimate::MassOrder ListSession::MassOrderOf(estimate::Position position, std::string_view wanted,
                                             std::string_view length) {
    // The position arrives by value, so the caller's row or pipe is not altered. Only its Length
    // input is replaced, by the dialog's length text.
    std::string& typed = position.input(calc::PipeInput::Length);
    typed = length;
    calc::MakeDecimalComma(typed);
    return estimate::OrderByMass(std::move(position), wanted);
}

// The row keeps its place, name and prices, as in the list window.
std::optional<std::string> ListSession::applyMassOrder(std::size_t row, std::string_view wanted,
                                                       std::string_view length) {
    // A row past the end returns nullopt, the same result as success.
    if (row >= document_.rows.size())
        return std::nullopt;
    ListRow edited = document_.rows.row(row);
    const estimate::MassOrder order = MassOrderOf(edited.position, wanted, length);
    if (order.fault != estimate::MassOrderFault::None)
        return estimate::MassOrderFaultText(order, wanted);
    // Only the position is replaced and wantedMass is cleared; the row's other fields are copied
    // over unchanged.
    edited.position = order.position;
    edited.wantedMass.clear();
    HeldDocument after = document_;
    after.rows.replace(row, std::move(edited));
    commit(std::string(estimate::MassOrderCommandName), std::move(after));
    return std::nullopt;
}

// As the calculator's "Подобрать по массе": its pipe must have results.
Reading ListSession::addByMass(const estimate::Position& position, std::string_view wanted,
                               std::string_view length) {
    const estimate::PositionValues values = estimate::EvaluatePosition(position);
    // Unlike applyMassOrder, the pipe is evaluated before ordering, so an invalid pipe gets the
    // mass-order refusal prefix and its fault text.
    if (!values.valid())
        return {std::string(estimate::MassOrderRefusal) +
                    estimate::PositionFaultText(position, values),
                {}};
    const estimate::MassOrder order = MassOrderOf(position, wanted, length);
    if (order.fault != estimate::MassOrderFault::None)
        return {estimate::MassOrderFaultText(order, wanted), {}};
    // add evaluates the ordered position again and commits it as an ordinary addition, so the
    // whole action is one undo step.
    return add(order.position);
}

namespace {

// A document's bytes as the held list, or why they are none.
std::optional<std::string> ReadHeld(std::string_view bytes, HeldDocument& held) {
    // The size is checked before any parsing, so an oversized file is refused without being read.
    if (bytes.size() > estimate::MaxDocumentBytes)
        return estimate::TooLargeFileText(estimate::MaxDocumentBytes);
    estimate::DocumentReading reading = estimate::ReadDocument(bytes);
    if (!reading.ok())
        return std::move(reading.error);
    // held is filled only after a successful read, so on a refusal the caller's empty document is
    // thrown away.
    held.rows.assign(std::move(reading.document.rows));
    held.offer = std::move(reading.document.offer);
    held.cut = std::move(reading.document.cut);
    return std::nullopt;
}

} // namespace

Reading ListSession::open(std::string_view bytes, std::string_view fileName) {
    HeldDocument held;
    if (std::optional<std::string> why = ReadHeld(bytes, held))
        return {estimate::NotReadText(fileName, *why), {}};
    // Opening is committed, so it can be undone back to the previous list.
    commit(estimate::OpeningName(fileName), std::move(held));
    return {std::nullopt, estimate::OpenedText(fileName)};
}

Reading ListSession::openShared(std::string_view bytes) {
    HeldDocument held;
    if (std::optional<std::string> why = ReadHeld(bytes, held))
        return {std::string(SharedListNotRead) + *why, {}};
    commit(estimate::OpeningName(SharedListName), std::move(held));
    // A successful shared list brings no message; only a refusal carries text.
    return {std::nullopt, {}};
}

std::optional<std::string> ListSession::restore(std::string_view bytes) {
    HeldDocument held;
    if (std::optional<std::string> why = ReadHeld(bytes, held))
        return why;
    // Unlike open, this installs the document without committing it and clears both stacks,
    // leaving nothing to undo.
    document_ = std::move(held);
    undo_.clear();
    redo_.clear();
    return std::nullopt;
}

void ListSession::newList() {
    // The new document has no rows, and its offer is derived from the current one by NewListOffer.
    // It is committed, so the old list can be brought back.
    commit(std::string(estimate::NewListName),
           HeldDocument{.offer = estimate::NewListOffer(document_.offer)});
}

// The size is checked before reading. The import may add only as many rows as the list limit still
// allows: with N rows held, at most MaxListRows − N.
Reading ListSession::importCsv(std::string_view bytes, std::string_view fileName) {
    if (bytes.size() > estimate::MaxCsvBytes)
        return {estimate::NotReadText(fileName, estimate::TooLargeFileText(estimate::MaxCsvBytes)),
                {}};
    estimate::CsvImport import = estimate::ImportCsv(estimate::csv::ReaderOf(bytes),
                                                     estimate::MaxListRows - document_.rows.size());
    if (import.error)
        return {estimate::NotReadText(fileName, estimate::ImportErrorText(*import.error)), {}};
    const std::string message = estimate::ImportedText(fileName, estimate::ImportSummary(import));
    // Rows are appended after the existing ones as one undo step, and only when some were
    // imported. The message is returned either way.
    if (!import.rows.empty()) {
        HeldDocument after = document_;
        estimate::PositionList rows;
        rows.assign(std::move(import.rows));
        after.rows.append(std::move(rows));
        commit(estimate::ImportName(fileName), std::move(after));
    }
    return {std::nullopt, message};
}

std::string ListSession::documentBytes() const {
    return estimate::DocumentBytes(document_);
}

std::string ListSession::csvBytes() const {
    return estimate::ExportCsv(document_.rows, &document_.offer);
}

bool ListSession::undo() {
    // The step's name travels with the document to the redo stack, so redoText then names the same
    // change.
    if (undo_.empty())
        return false;
    Step step = std::move(undo_.back());
    undo_.pop_back();
    redo_.push_back({std::exchange(document_, std::move(step.document)), std::move(step.name)});
    return true;
}

bool ListSession::redo() {
    if (redo_.empty())
        return false;
    Step step = std::move(redo_.back());
    redo_.pop_back();
    undo_.push_back({std::exchange(document_, std::move(step.document)), std::move(step.name)});
    return true;
}

std::string ListSession::undoText() const {
    // Names the change that undo would revert, or gives an empty text when there is none.
    return undo_.empty() ? std::string() : JoinedName(estimate::UndoPrefix, undo_.back().name);
}

std::string ListSession::redoText() const {
    return redo_.empty() ? std::string() : JoinedName(estimate::RedoPrefix, redo_.back().name);
}

} // namespace web
