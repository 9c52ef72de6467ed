#include "ui/estimate/position_model.h"

#include "alloys/alloy_catalogue.h"
#include "calc/number_text.h"
#include "encoding/utf8.h"
#include "estimate/section_text.h"
#include "ui/estimate/position_commands.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QStyle>
#include <QUndoStack>
#include <array>

namespace ui::estimate {
namespace {

using calc::PipeInput;
using ::estimate::ListRow;

// Up to this many separate blocks of rows come and go with a signal each,
// so that the view keeps its selection and scrolling; more are one reset,
// since each signal walks every persistent index of the view.
constexpr std::size_t SignalledBlocks = 16;

struct Block {
    std::size_t first;
    std::size_t count;
};

// Runs of consecutive rows in ascending `at`.
std::vector<Block> BlocksOf(std::span<const std::size_t> at) {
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
    switch (column) {
    case ListColumn::Name:
    case ListColumn::Section:
    case ListColumn::Alloy:
    case ListColumn::Length:
    case ListColumn::Count:
    case ListColumn::Decimals:
    case ListColumn::Price:
    case ListColumn::Coating:
        return true;
    default:
        return false;
    }
}

// The row with the edited value; nothing where the value fits no column.
std::optional<ListRow> Edited(ListRow row, ListColumn column, const QVariant& value) {
    ::estimate::Position& position = row.position;
    const std::string text = encoding::ToUtf8(value.toString());
    // A number's decimal point is its comma.
    const auto number = [&](std::string& into) {
        into = text;
        calc::MakeDecimalComma(into);
    };
    switch (column) {
    case ListColumn::Name:
        position.name = text;
        break;
    case ListColumn::Section:
        ::estimate::SetSectionFromEditText(position, text);
        break;
    case ListColumn::Alloy: {
        bool ok = false;
        const int alloy = value.toInt(&ok);
        if (!ok || alloy < 0 || alloy >= static_cast<int>(alloys::AlloyCount))
            return std::nullopt;
        position.alloy = static_cast<std::size_t>(alloy);
        row.unknownAlloy.clear();
        break;
    }
    case ListColumn::Length:
        number(position.input(PipeInput::Length));
        break;
    case ListColumn::Count:
        number(position.input(PipeInput::Count));
        break;
    case ListColumn::Decimals:
        number(position.decimals);
        break;
    case ListColumn::Price:
        number(position.pricePerKilogram);
        break;
    case ListColumn::Coating:
        number(position.coatingPerSquareMetre);
        break;
    default:
        return std::nullopt;
    }
    return row;
}

} // namespace

QString HeaderText(ListColumn column) {
    return encoding::FromUtf8(::estimate::ColumnTitle(column));
}

PositionModel::PositionModel(QUndoStack& undoStack, QObject* parent)
    : QAbstractTableModel(parent), undoStack_(undoStack) {}

int PositionModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : totalsRow() + 1;
}

int PositionModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ListColumnCount;
}

QVariant PositionModel::display(int row, ListColumn column) const {
    return encoding::FromUtf8(::estimate::CellText(list_, static_cast<std::size_t>(row), column));
}

QVariant PositionModel::totalsDisplay(ListColumn column) const {
    return encoding::FromUtf8(::estimate::TotalsCellText(list_, column));
}

QVariant PositionModel::edit(int row, ListColumn column) const {
    const ::estimate::Position& position = list_.row(static_cast<std::size_t>(row)).position;
    switch (column) {
    case ListColumn::Section:
        return encoding::FromUtf8(::estimate::SectionEditText(position));
    case ListColumn::Alloy:
        return position.alloy ? static_cast<int>(*position.alloy) : -1;
    default:
        return display(row, column);
    }
}

QVariant PositionModel::data(const QModelIndex& index, int role) const {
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
        return ::estimate::IsNumberColumn(column) ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                  : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::FontRole:
        if (totals) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::ToolTipRole:
        return encoding::FromUtf8(totals ? ::estimate::TotalsRuleText(list_)
                                         : list_.faultText(static_cast<std::size_t>(index.row())));
    case Qt::BackgroundRole:
        if (!totals && !list_.values(static_cast<std::size_t>(index.row())).valid())
            return InvalidBackground;
        return {};
    case Qt::DecorationRole:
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
    return {};
}

Qt::ItemFlags PositionModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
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
    if (*edited == list_.row(at))
        return true;
    undoStack_.push(new EditPosition(*this, at, *edited, ColumnOf(index)));
    return true;
}

QString PositionModel::editRefusal(const QModelIndex& index, const QString& text) const {
    if (!isPosition(index))
        return {};
    return encoding::FromUtf8(
        ::estimate::EditRefusal(list_.row(static_cast<std::size_t>(index.row())).position,
                                ColumnOf(index), encoding::ToUtf8(text)));
}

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
        removed.insert(removed.begin(), std::make_move_iterator(rows.begin()),
                       std::make_move_iterator(rows.end()));
    }
    renumberFrom(at.front());
    totalsChanged();
    return removed;
}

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

// Qt's destination is the row before which the moved row lands, counted in
// the list before the move.
void PositionModel::movePosition(std::size_t from, std::size_t to) {
    if (from == to)
        return;
    const int source = static_cast<int>(from);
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

void PositionModel::resetPositions(std::vector<ListRow> rows) {
    beginResetModel();
    list_.assign(std::move(rows));
    endResetModel();
    emit listChanged();
}

// The rows after an inserted or removed one move up or down: their numbers
// change, and nothing else of them.
void PositionModel::renumberFrom(std::size_t first) {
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
