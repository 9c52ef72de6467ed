/*
 * Table model of the estimate's position list plus one totals row after the last position. Reads
 * go through `data()`, which picks the cell text, edit value, alignment, font, tool-tip,
 * background or icon by role. User changes never touch `list_` directly. `setData`, `setEach`,
 * `paste` and `sortRows` build rows and push undo commands, and those commands call back into the
 * mutating methods below. The mutating methods change `list_` between the matching Qt begin/end
 * signals, renumber the rows that moved and refresh the totals row, so the view stays in step.
 */
#include "ui/estimate/position_model.h"

#include "alloys/alloy_catalogue.h"
#include "alloys/alloy_lookup.h"
#include "encoding/utf8.h"
#include "estimate/formats/pasted_table.h"
#include "estimate/list/list_edit.h"
#include "estimate/list/section_text.h"
#include "ui/estimate/position_commands.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QStyle>
#include <QUndoStack>
#include <array>
#include <map>

namespace ui::estimate {
namespace {

using core::ListRow;

// Up to this many separate blocks of rows come and go with a signal each,
// so that the view keeps its selection and scrolling; more are one reset,
// since each signal walks every persistent index of the view.
constexpr std::size_t SignalledBlocks = 16;

// A run of `count` consecutive rows starting at `first`.
struct Block {
    std::size_t first;
    std::size_t count;
};

// Runs of consecutive rows in ascending `at`.
std::vector<Block> BlocksOf(std::span<const std::size_t> at) {
    // For ascending `at` {2,3,4,7}, this gives the blocks {2,3} and {7,1}.
    std::vector<Block> blocks;
    for (const std::size_t row : at) {
        if (!blocks.empty() && blocks.back().first + blocks.back().count == row)
            ++blocks.back().count;
        else
            blocks.push_back({row, 1});
    }
    return blocks;
}

// A row that describes no pipe stands out, and says why in its tool-tip.
const QColor InvalidBackground(255, 228, 225);

ListColumn ColumnOf(const QModelIndex& index) {
    return static_cast<ListColumn>(index.column());
}

bool IsEditable(ListColumn column) {
    return core::IsEditableColumn(column);
}

// The row with the edited value; nothing where the value fits no column.
// The alloy and the price basis come as numbers from their editors' lists.
std::optional<ListRow> Edited(ListRow row, ListColumn column, const QVariant& value) {
    if (column == ListColumn::Alloy || column == ListColumn::PriceBasis) {
        if (value.isNull()) // emptied: no alloy, or a price per kg as a file without the basis
            return column == ListColumn::Alloy ? core::WithAlloy(std::move(row), std::nullopt)
                                               : core::WithPriceBasis(std::move(row), std::nullopt);
        // Editors send list positions; -1, which `edit()` gives for an empty choice, and anything
        // past the catalogue or the basis count fit nothing.
        bool ok = false;
        const int number = value.toInt(&ok);
        if (column == ListColumn::Alloy) {
            if (!ok || number < 0 || number >= static_cast<int>(alloys::AlloyCount))
                return std::nullopt;
            return core::WithAlloy(std::move(row), static_cast<std::size_t>(number));
        }
        if (!ok || number < 0 || number >= static_cast<int>(core::PriceBasisCount))
            return std::nullopt;
        return core::WithPriceBasis(std::move(row), static_cast<core::PriceBasis>(number));
    }
    // Every other column goes through the core as text; it may refuse the text and return nothing.
    return core::EditedRow(std::move(row), column, encoding::ToUtf8(value.toString()));
}

// What a pasted cell puts in its column: numbers as the list keeps them, the
// alloy as its catalogue position and the price basis as its number; nothing
// for an alloy the catalogue lacks or a text that names no basis.
std::optional<QVariant> PastedValue(ListColumn column, const std::string& text) {
    switch (column) {
    case ListColumn::Length:
    case ListColumn::Count:
    case ListColumn::Price:
    case ListColumn::Coating:
        return QVariant(encoding::FromUtf8(core::PastedNumberText(text)));
    case ListColumn::Alloy: {
        if (text.empty())
            return QVariant();
        const std::optional<std::size_t> alloy = alloys::FindAlloy(text);
        if (!alloy)
            return std::nullopt;
        return QVariant(static_cast<int>(*alloy));
    }
    case ListColumn::PriceBasis: {
        if (text.empty())
            return QVariant();
        const std::optional<core::PriceBasis> basis = core::PriceBasisFromText(text);
        if (!basis)
            return std::nullopt;
        return QVariant(static_cast<int>(*basis));
    }
    default:
        return QVariant(encoding::FromUtf8(text));
    }
}

// The list's own header, as its copy puts it first: the columns it names.
std::optional<std::vector<std::optional<ListColumn>>>
TitledColumns(const std::vector<std::string>& header) {
    // Every title must equal some column's title, or the line is not taken as a header. If a title
    // matched several columns, the last one found would win. An empty first line gives an empty
    // list, so it too counts as a header.
    std::vector<std::optional<ListColumn>> columns;
    for (const std::string& title : header) {
        std::optional<ListColumn> found;
        for (int column = 0; column < ListColumnCount; ++column) {
            if (core::ColumnTitle(static_cast<ListColumn>(column)) == title)
                found = static_cast<ListColumn>(column);
        }
        if (!found)
            return std::nullopt;
        columns.push_back(found);
    }
    return columns;
}

} // namespace

QString HeaderText(ListColumn column) {
    return encoding::FromUtf8(core::ColumnTitle(column));
}

PositionModel::PositionModel(QUndoStack& undoStack, QObject* parent)
    : QAbstractTableModel(parent), undoStack_(undoStack) {}

int PositionModel::rowCount(const QModelIndex& parent) const {
    // One row per position plus the totals row; a table has no child rows.
    return parent.isValid() ? 0 : totalsRow() + 1;
}

int PositionModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ListColumnCount;
}

QVariant PositionModel::display(int row, ListColumn column) const {
    return encoding::FromUtf8(core::CellText(list_, static_cast<std::size_t>(row), column));
}

QVariant PositionModel::totalsDisplay(ListColumn column) const {
    return encoding::FromUtf8(core::TotalsCellText(list_, column));
}

// The edit value of the alloy and basis columns is their list position, matching the order in
// which the delegate fills its combo boxes; -1 leaves the combo box with no choice.
QVariant PositionModel::edit(int row, ListColumn column) const {
    const core::Position& position = list_.row(static_cast<std::size_t>(row)).position;
    switch (column) {
    case ListColumn::Section:
        return encoding::FromUtf8(core::SectionEditText(position));
    case ListColumn::Alloy:
        return position.alloy ? static_cast<int>(*position.alloy) : -1;
    case ListColumn::PriceBasis:
        return position.priceBasis ? static_cast<int>(*position.priceBasis) : -1;
    default:
        return display(row, column);
    }
}

QVariant PositionModel::data(const QModelIndex& index, int role) const {
    // Rows past the totals row have no data in any role.
    if (!index.isValid() || index.row() > totalsRow())
        return {};
    const ListColumn column = ColumnOf(index);
    const bool totals = index.row() == totalsRow();
    switch (role) {
    case Qt::DisplayRole:
        return totals ? totalsDisplay(column) : display(index.row(), column);
    case Qt::EditRole:
        return totals ? QVariant() : edit(index.row(), column);
    case Qt::TextAlignmentRole:
        return core::IsNumberColumn(column) ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                            : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::FontRole:
        if (totals) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::ToolTipRole: {
        if (totals)
            return encoding::FromUtf8(core::TotalsRuleText(list_));
        // A name too long for its column is read in full here.
        const std::string fault = list_.faultText(static_cast<std::size_t>(index.row()));
        if (column != ListColumn::Name)
            return encoding::FromUtf8(fault);
        const std::string& name = list_.row(static_cast<std::size_t>(index.row())).position.name;
        // In the name column, the full name comes first and the fault goes on its own line when
        // both exist.
        return encoding::FromUtf8(fault.empty() || name.empty() ? name + fault
                                                                : name + "\n" + fault);
    }
    case Qt::BackgroundRole:
        if (!totals && !list_.values(static_cast<std::size_t>(index.row())).valid())
            return InvalidBackground;
        return {};
    case Qt::DecorationRole:
        // The warning icon is shown only in the number column, so an invalid row carries a single
        // icon.
        if (column == ListColumn::Number && !totals &&
            !list_.values(static_cast<std::size_t>(index.row())).valid())
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        return {};
    default:
        return {};
    }
}

QVariant PositionModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ListColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return HeaderText(static_cast<ListColumn>(section));
    if (role == Qt::ToolTipRole)
        return encoding::FromUtf8(core::ColumnDescription(static_cast<ListColumn>(section)));
    return {};
}

Qt::ItemFlags PositionModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // The totals row and read-only columns never get the editable flag.
    if (isPosition(index) && IsEditable(ColumnOf(index)))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool PositionModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !isPosition(index) || !IsEditable(ColumnOf(index)))
        return false;
    const auto at = static_cast<std::size_t>(index.row());
    const std::optional<ListRow> edited = Edited(list_.row(at), ColumnOf(index), value);
    if (!edited)
        return false;
    // An unchanged value is accepted without a command, so the undo stack gets no empty step.
    if (*edited == list_.row(at))
        return true;
    // Pushing runs `EditPosition::redo`, which is what actually changes `list_`.
    undoStack_.push(new EditPosition(*this, at, *edited, ColumnOf(index)));
    return true;
}

// Several cells of one row fold into a single edited row through the map, which also orders the
// rows ascending. Values that fit no cell are skipped, and rows that end up unchanged are dropped.
// Returns false when nothing changes, and otherwise pushes a single `ReplacePositions` command
// under `name`.
bool PositionModel::setEach(const QModelIndexList& cells, const QVariant& value,
                            const QString& name) {
    std::map<std::size_t, ListRow> edited;
    for (const QModelIndex& cell : cells) {
        if (!isPosition(cell) || !IsEditable(ColumnOf(cell)))
            continue;
        const auto at = static_cast<std::size_t>(cell.row());
        const auto found = edited.find(at);
        std::optional<ListRow> row =
            Edited(found == edited.end() ? list_.row(at) : found->second, ColumnOf(cell), value);
        if (row)
            edited.insert_or_assign(at, std::move(*row));
    }
    std::vector<std::size_t> at;
    std::vector<ListRow> rows;
    for (auto& [row, after] : edited) {
        if (after == list_.row(row))
            continue;
        at.push_back(row);
        rows.push_back(std::move(after));
    }
    if (at.empty())
        return false;
    undoStack_.push(new ReplacePositions(*this, std::move(at), std::move(rows), name));
    return true;
}

bool PositionModel::paste(const QModelIndexList& selected,
                          const std::vector<std::vector<std::string>>& cells) {
    struct Assignment {
        std::size_t row;
        ListColumn column;
        const std::string& text;
    };
    std::vector<Assignment> assignments;
    // A single copied cell with more than one cell selected fills every selected position cell.
    if (cells.size() == 1 && cells[0].size() == 1 && selected.size() > 1) {
        // One value into every selected cell.
        for (const QModelIndex& cell : selected) {
            if (isPosition(cell))
                assignments.push_back(
                    {static_cast<std::size_t>(cell.row()), ColumnOf(cell), cells[0][0]});
        }
    } else {
        // A block from the selection's top left cell, or below the list from
        // the name's column.
        int top = totalsRow();
        int left = static_cast<int>(ListColumn::Name);
        if (!selected.isEmpty()) {
            top = std::min(top,
                           std::min_element(selected.begin(), selected.end(), [](auto& a, auto& b) {
                               return a.row() < b.row();
                           })->row());
            left = std::min_element(selected.begin(), selected.end(), [](auto& a, auto& b) {
                       return a.column() < b.column();
                   })->column();
        }
        const auto titled = cells.empty() ? std::nullopt : TitledColumns(cells.front());
        // A header line found by `TitledColumns` picks each cell's column by title and is itself
        // not pasted; otherwise cells fill columns rightward from `left`.
        const std::size_t first = titled ? 1 : 0;
        for (std::size_t line = first; line < cells.size(); ++line) {
            for (std::size_t cell = 0; cell < cells[line].size(); ++cell) {
                const int column =
                    titled ? static_cast<int>((*titled)[cell].value_or(ListColumn::Number))
                           : left + static_cast<int>(cell);
                // Cells that would fall right of the last column are dropped.
                if (column < ListColumnCount)
                    assignments.push_back({static_cast<std::size_t>(top) + line - first,
                                           static_cast<ListColumn>(column), cells[line][cell]});
            }
        }
    }

    // The rows as they become: the list's, then new ones after it.
    std::map<std::size_t, ListRow> edited;
    for (const Assignment& assignment : assignments) {
        if (!IsEditable(assignment.column))
            continue;
        const std::optional<QVariant> value = PastedValue(assignment.column, assignment.text);
        if (!value)
            continue;
        // A row past the list starts from an empty `ListRow`. A cell `Edited` refuses leaves the
        // row as it was.
        auto found = edited.find(assignment.row);
        if (found == edited.end())
            found =
                edited
                    .emplace(assignment.row,
                             assignment.row < list_.size() ? list_.row(assignment.row) : ListRow())
                    .first;
        if (std::optional<ListRow> row = Edited(found->second, assignment.column, *value))
            found->second = std::move(*row);
    }
    std::vector<std::size_t> changedAt;
    std::vector<ListRow> changed;
    std::vector<ListRow> added;
    // Map order makes `added` ascending, and the rows are inserted one after another at the list's
    // end. A line none of whose cells was accepted never enters the map, so it adds no empty row.
    for (auto& [row, after] : edited) {
        if (row >= list_.size())
            added.push_back(std::move(after));
        else if (!(after == list_.row(row))) {
            changedAt.push_back(row);
            changed.push_back(std::move(after));
        }
    }
    if (changed.empty() && added.empty())
        return false;
    const QString name = encoding::FromUtf8(core::PasteName);
    // The macro makes the replaced rows and the appended rows one undo step.
    undoStack_.beginMacro(name);
    if (!changed.empty())
        undoStack_.push(
            new ReplacePositions(*this, std::move(changedAt), std::move(changed), name));
    if (!added.empty())
        undoStack_.push(
            new InsertPositions(*this, list_.size(), std::move(added), Insertion::Paste));
    undoStack_.endMacro();
    return true;
}

void PositionModel::sortRows(ListColumn column, Qt::SortOrder order) {
    // If the sorted order is the identity, for example {0,1,2}, the rows already stand sorted and
    // no command is pushed.
    std::vector<std::size_t> sorted = core::SortedRows(list_, column, order == Qt::DescendingOrder);
    if (std::is_sorted(sorted.begin(), sorted.end()))
        return;
    undoStack_.push(new ReorderPositions(*this, std::move(sorted), HeaderText(column)));
}

QString PositionModel::decimalCommaNote(const QModelIndex& index, const QString& text) const {
    if (!isPosition(index))
        return {};
    return encoding::FromUtf8(core::DecimalCommaNote(ColumnOf(index), encoding::ToUtf8(text)));
}

// An empty string means the text is accepted; the delegate's validator turns any other reason into
// an unfinished input and shows it as a tool-tip.
QString PositionModel::editRefusal(const QModelIndex& index, const QString& text) const {
    if (!isPosition(index))
        return {};
    return encoding::FromUtf8(
        core::EditRefusal(list_.row(static_cast<std::size_t>(index.row())).position,
                          ColumnOf(index), encoding::ToUtf8(text))
            .value_or(std::string()));
}

// Only the rows after the inserted ones change their number, so renumbering starts there.
void PositionModel::insertPositions(std::size_t at, std::span<const ListRow> rows) {
    if (rows.empty())
        return;
    const int first = static_cast<int>(at);
    beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
    list_.insert(at, rows);
    endInsertRows();
    renumberFrom(at + rows.size());
    totalsChanged();
}

std::vector<ListRow> PositionModel::removePositions(std::size_t at, std::size_t count) {
    const int first = static_cast<int>(at);
    beginRemoveRows({}, first, first + static_cast<int>(count) - 1);
    std::vector<ListRow> removed = list_.remove(at, count);
    endRemoveRows();
    renumberFrom(at);
    totalsChanged();
    return removed;
}

// Expects ascending, unique indices, as `RemovePositions` supplies. More than `SignalledBlocks`
// blocks become a single reset; after the reset the view rereads everything, so only `listChanged`
// is emitted.
std::vector<ListRow> PositionModel::removeEach(std::span<const std::size_t> at) {
    if (at.empty())
        return {};
    const std::vector<Block> blocks = BlocksOf(at);
    if (blocks.size() > SignalledBlocks) {
        beginResetModel();
        std::vector<ListRow> removed = list_.removeEach(at);
        endResetModel();
        emit listChanged();
        return removed;
    }
    std::vector<ListRow> removed;
    removed.reserve(at.size());
    // From the last block, so that the rows of the others keep their places.
    for (auto block = blocks.rbegin(); block != blocks.rend(); ++block) {
        const int first = static_cast<int>(block->first);
        beginRemoveRows({}, first, first + static_cast<int>(block->count) - 1);
        std::vector<ListRow> rows = list_.remove(block->first, block->count);
        endRemoveRows();
        // Walking the blocks backwards and prepending each one keeps `removed` ascending: for
        // {1,2,5}, row 5 is taken first, then rows 1 and 2, giving r1,r2,r5.
        removed.insert(removed.begin(), std::make_move_iterator(rows.begin()),
                       std::make_move_iterator(rows.end()));
    }
    renumberFrom(at.front());
    totalsChanged();
    return removed;
}

// `rows[k]` lands at `at[k]`. For `at` {1,2,5} and rows a,b,c, first a and b go in at 1 and 2,
// then c goes in at 5, once the earlier rows already stand in front of it.
void PositionModel::insertEach(std::span<const std::size_t> at, std::span<const ListRow> rows) {
    if (at.empty())
        return;
    const std::vector<Block> blocks = BlocksOf(at);
    if (blocks.size() > SignalledBlocks) {
        beginResetModel();
        list_.insertEach(at, rows);
        endResetModel();
        emit listChanged();
        return;
    }
    // From the first block, since `at` counts in the list after the insertion.
    std::size_t taken = 0;
    for (const Block& block : blocks) {
        const int first = static_cast<int>(block.first);
        beginInsertRows({}, first, first + static_cast<int>(block.count) - 1);
        list_.insert(block.first, rows.subspan(taken, block.count));
        endInsertRows();
        taken += block.count;
    }
    renumberFrom(at.front());
    totalsChanged();
}

void PositionModel::replacePosition(std::size_t at, ListRow row) {
    list_.replace(at, std::move(row));
    const int changed = static_cast<int>(at);
    emit dataChanged(index(changed, 0), index(changed, ListColumnCount - 1));
    totalsChanged();
}

void PositionModel::replaceEach(std::span<const std::size_t> at, std::span<const ListRow> rows) {
    if (at.empty())
        return;
    list_.replaceEach(at, rows);
    // One signal spans from the lowest to the highest changed row, including any untouched rows
    // between them.
    const auto [low, high] = std::minmax_element(at.begin(), at.end());
    emit dataChanged(index(static_cast<int>(*low), 0),
                     index(static_cast<int>(*high), ListColumnCount - 1));
    totalsChanged();
}

void PositionModel::reorder(std::span<const std::size_t> order) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> goesTo(order.size());
    for (std::size_t to = 0; to < order.size(); ++to)
        goesTo[order[to]] = static_cast<int>(to);
    // Persistent indexes are moved to their rows' new places before the layout change ends, so the
    // view keeps its selection and current cell on the same positions. The totals row's indexes
    // stay where they are.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    for (const QModelIndex& kept : before)
        after.push_back(kept.row() < totalsRow()
                            ? index(goesTo[static_cast<std::size_t>(kept.row())], kept.column())
                            : kept);
    list_.reorder(order);
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    totalsChanged();
}

// Qt's destination is the row before which the moved row lands, counted in
// the list before the move.
void PositionModel::movePosition(std::size_t from, std::size_t to) {
    if (from == to)
        return;
    const int source = static_cast<int>(from);
    // Moving from 2 to 3 gives destination 4, since the row lands before the old row 4; moving
    // from 3 to 2 gives destination 2.
    const int destination = static_cast<int>(to > from ? to + 1 : to);
    beginMoveRows({}, source, source, {}, destination);
    list_.move(from, to);
    endMoveRows();
    // The numbers of the rows in between change.
    const auto [low, high] = std::minmax(from, to);
    const int number = static_cast<int>(ListColumn::Number);
    emit dataChanged(index(static_cast<int>(low), number), index(static_cast<int>(high), number));
    totalsChanged();
}

void PositionModel::appendList(core::PositionList&& rows) {
    if (rows.size() == 0)
        return;
    // New rows go in where the totals row stands, which pushes it down; no row follows them, so
    // none needs renumbering.
    const int first = totalsRow();
    beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
    list_.append(std::move(rows));
    endInsertRows();
    totalsChanged();
}

core::PositionList PositionModel::takeTail(std::size_t from) {
    if (from >= list_.size())
        return {};
    // Removes everything from `from` up to the last position; a `from` at or past the end gives an
    // empty list and no signals.
    beginRemoveRows({}, static_cast<int>(from), totalsRow() - 1);
    core::PositionList tail = list_.takeTail(from);
    endRemoveRows();
    totalsChanged();
    return tail;
}

// The caller gets the old list back in `other`. No undo command records this swap.
void PositionModel::swapList(core::PositionList& other) {
    beginResetModel();
    std::swap(list_, other);
    endResetModel();
    emit listChanged();
}

// Returns the offer that was held before, which `SetOffer` keeps for its next swap.
core::Offer PositionModel::replaceOffer(core::Offer offer) {
    std::swap(offer_, offer);
    emit offerChanged();
    return offer;
}

// The rows after an inserted or removed one move up or down: their numbers
// change, and nothing else of them.
void PositionModel::renumberFrom(std::size_t first) {
    // Nothing is emitted when no position stands at or after `first`.
    if (first >= list_.size())
        return;
    const int number = static_cast<int>(ListColumn::Number);
    emit dataChanged(index(static_cast<int>(first), number), index(totalsRow() - 1, number));
}

// The totals row follows every change.
void PositionModel::totalsChanged() {
    const int totals = totalsRow();
    emit dataChanged(index(totals, 0), index(totals, ListColumnCount - 1));
    emit listChanged();
}

} // namespace ui::estimate
