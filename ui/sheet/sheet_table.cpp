#include "ui/sheet/sheet_table.h"

#include "encoding/utf8.h"
#include "estimate/list_table.h"
#include "ui/sheet/sheet_fonts.h"

#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <numeric>

namespace ui::sheet {
namespace {

// The table's type, from the normal size down to the smallest that is still
// legible; each is tried until the numbers fit the page's width.
constexpr std::array<double, 4> TablePoints = {8.0, 7.0, 6.0, 5.0};
constexpr double Padding = 1.0;                // mm either side of a cell's text
constexpr double RowPadding = 1.2;             // mm above and below a line's text, together
constexpr double SmallestTextColumn = 12.0;    // mm
constexpr double ComfortableNameColumn = 35.0; // mm: a few words a line
constexpr double Slack = 0.01;                 // mm
constexpr double RuleWidth = 0.1;
constexpr double HeavyRuleWidth = 0.3;
const QColor RuleColour(0xb0, 0xb0, 0xb0);
const QColor FaultColour(0xa0, 0x00, 0x00);

using ::estimate::ListColumn;
using ::estimate::SheetContent;
using ::estimate::SheetRow;

struct ColumnText {
    ListColumn column; // its title and whether it holds numbers, which stand to the right
    std::string SheetRow::*member;
    bool flexible; // a text that may be shortened
};

const std::array<ColumnText, 11> Columns = {{
    {ListColumn::Number, &SheetRow::number, false},
    {ListColumn::Name, &SheetRow::name, true},
    {ListColumn::Section, &SheetRow::section, true},
    {ListColumn::Alloy, &SheetRow::alloy, true},
    {ListColumn::Length, &SheetRow::length, false},
    {ListColumn::Count, &SheetRow::count, false},
    {ListColumn::Area, &SheetRow::lateralArea, false},
    {ListColumn::Mass, &SheetRow::mass, false},
    {ListColumn::Price, &SheetRow::price, false},
    {ListColumn::Coating, &SheetRow::coating, false},
    {ListColumn::Cost, &SheetRow::cost, false},
}};

// An invalid row shows its texts up to here; its reason takes the rest.
constexpr std::size_t FirstValueColumn = 4;
constexpr std::size_t NameColumn = 1;
constexpr std::size_t PriceColumn = 8;

QString Header(std::size_t column) {
    return encoding::FromUtf8(::estimate::ColumnTitle(Columns[column].column));
}

// A price with what it is for, where the row says.
QString Cell(const SheetRow& row, std::size_t column) {
    const std::string& text = row.*Columns[column].member;
    if (column == PriceColumn && !row.priceBasis.empty() && !text.empty())
        return encoding::FromUtf8(text + " " + row.priceBasis);
    return encoding::FromUtf8(text);
}

// A name breaks between words, and inside a word longer than its column.
QTextOption NameWrap() {
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// The height in dots of a text laid out in `width` dots.
double WrappedHeight(const QString& text, const QFont& font, double width,
                     const QPaintDevice& device) {
    QTextLayout layout(text, font, const_cast<QPaintDevice*>(&device));
    layout.setTextOption(NameWrap());
    layout.beginLayout();
    double height = 0.0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

bool Right(std::size_t column) {
    return ::estimate::IsNumberColumn(Columns[column].column);
}

// Widths for the texts that may be shortened, sharing `room`: each gets what
// it needs while that is less than an even share of what is left.
std::vector<double> Share(const std::vector<double>& needs, double room) {
    std::vector<std::size_t> order(needs.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return needs[a] < needs[b]; });
    std::vector<double> widths(needs.size());
    double left = room;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const double share = left / static_cast<double>(order.size() - i);
        widths[order[i]] = std::min(needs[order[i]], share);
        left -= widths[order[i]];
    }
    widths.front() += left; // the name takes what nobody needs
    return widths;
}

} // namespace

SheetTable::SheetTable(const QPaintDevice& device, Paper paper, const SheetContent& content,
                       double width)
    : device_(device), paper_(paper), width_(paper.dots(width)) {
    const bool costs = content.costs;
    const bool coatings = content.coatings;
    for (std::size_t column = 0; column < ColumnCount; ++column) {
        const auto c = static_cast<Column>(column);
        if ((c != Column::Cost && c != Column::Price && c != Column::Coating) ||
            (c == Column::Coating ? coatings : costs))
            columns_.push_back(c);
    }
    // The largest type at which the texts stand whole and a name has room
    // for a few words a line, unless that takes the type below the third
    // size; else the largest at which the numbers fit.
    const auto tryTypes = [&](Fit wanted) {
        for (const double points : TablePoints) {
            if (wanted == Fit::Texts && points < TablePoints[2])
                return false;
            font_ = SheetFont(points);
            bold_ = SheetFont(points, true);
            if (fit(content, width, wanted))
                return true;
        }
        return false;
    };
    if (!tryTypes(Fit::Texts))
        tryTypes(Fit::Numbers);
    const QFontMetricsF metrics(font_, &device);
    rowHeight_ = paper.millimetres(metrics.ascent() + metrics.descent()) + RowPadding;
    baseline_ = paper.dots(RowPadding / 2) + metrics.ascent();
}

bool SheetTable::fit(const SheetContent& content, double width, Fit wanted) {
    const QFontMetricsF metrics(font_, &device_);
    const QFontMetricsF boldMetrics(bold_, &device_);
    std::array<double, ColumnCount> needs{};
    const auto need = [&](std::size_t column, const QString& text, const QFontMetricsF& m) {
        needs[column] = std::max(needs[column], paper_.millimetres(m.horizontalAdvance(text)));
    };
    for (const Column column : columns_) {
        const auto c = static_cast<std::size_t>(column);
        need(c, Header(c), boldMetrics);
        need(c, Cell(content.totals, c), boldMetrics);
        for (const SheetRow& row : content.rows) {
            if (row.fault.empty() || c < FirstValueColumn)
                need(c, Cell(row, c), metrics);
        }
    }

    double fixed = 0.0;
    std::vector<double> flexibleNeeds;
    for (const Column column : columns_) {
        const auto c = static_cast<std::size_t>(column);
        needs[c] += 2 * Padding;
        if (Columns[c].flexible)
            flexibleNeeds.push_back(needs[c]);
        else
            fixed += needs[c];
    }
    const double room = width - fixed;
    double texts = std::min(needs[NameColumn], ComfortableNameColumn);
    for (std::size_t i = 1; i < flexibleNeeds.size(); ++i)
        texts += flexibleNeeds[i];
    const bool fits = wanted == Fit::Texts
                          ? room >= texts
                          : room >= SmallestTextColumn * static_cast<double>(flexibleNeeds.size());
    const std::vector<double> flexible =
        Share(flexibleNeeds, std::max(room, SmallestTextColumn * flexibleNeeds.size()));

    double left = 0.0;
    std::size_t nextFlexible = 0;
    for (const Column column : columns_) {
        const auto c = static_cast<std::size_t>(column);
        const double columnWidth = Columns[c].flexible ? flexible[nextFlexible++] : needs[c];
        places_[c] = {paper_.dots(left), paper_.dots(columnWidth)};
        left += columnWidth;
    }
    const Place& first = places_[FirstValueColumn];
    fault_ = {first.left, paper_.dots(left) - first.left};
    return fits;
}

bool SheetTable::shows(Column column) const {
    return std::find(columns_.begin(), columns_.end(), column) != columns_.end();
}

double SheetTable::rowHeight(const SheetRow& row) const {
    const Place& name = places_[NameColumn];
    const double height =
        WrappedHeight(Cell(row, NameColumn), font_, name.width - paper_.dots(2 * Padding), device_);
    const QFontMetricsF metrics(font_, &device_);
    return std::max(rowHeight_, paper_.millimetres(height - metrics.leading()) + RowPadding);
}

double SheetTable::totalsHeight(const SheetContent& content) const {
    return rowHeight_ * static_cast<double>(1 + content.offerLines.size());
}

void SheetTable::paintText(QPainter& painter, double top, const Place& place, const QString& text,
                           bool right, const QFontMetricsF& metrics) const {
    if (text.isEmpty())
        return;
    // A column as wide as its widest text holds it: the width went through
    // mm and back, so the last bits may differ.
    const double room = place.width - paper_.dots(2 * Padding - Slack);
    QString shown = text;
    double width = metrics.horizontalAdvance(shown);
    if (width > room) {
        shown = metrics.elidedText(text, Qt::ElideRight, room);
        width = metrics.horizontalAdvance(shown);
    }
    const double x = right ? place.left + place.width - paper_.dots(Padding) - width
                           : place.left + paper_.dots(Padding);
    painter.drawText(QPointF(x, top + baseline_), shown);
}

void SheetTable::paintCells(QPainter& painter, double top, const SheetRow& row, const QFont& font,
                            const QFontMetricsF& metrics) const {
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (const Column column : columns_) {
        const auto c = static_cast<std::size_t>(column);
        if (c == NameColumn) {
            const Place& place = places_[c];
            painter.drawText(QRectF(place.left + paper_.dots(Padding),
                                    top + baseline_ - metrics.ascent(),
                                    place.width - paper_.dots(2 * Padding), paper_.dots(1000)),
                             Cell(row, c), NameWrap());
        } else if (row.fault.empty() || c < FirstValueColumn) {
            paintText(painter, top, places_[c], Cell(row, c), Right(c), metrics);
        }
    }
    if (!row.fault.empty()) {
        painter.setPen(FaultColour);
        paintText(painter, top, fault_, encoding::FromUtf8(row.fault), false, metrics);
    }
}

void SheetTable::rule(QPainter& painter, double y, bool heavy) const {
    painter.setPen(heavy ? QPen(Qt::black, paper_.dots(HeavyRuleWidth))
                         : QPen(RuleColour, paper_.dots(RuleWidth)));
    painter.drawLine(QPointF(0, y), QPointF(width_, y));
}

void SheetTable::paintHeader(QPainter& painter, double top) const {
    const QFontMetricsF metrics(bold_, &device_);
    painter.setFont(bold_);
    painter.setPen(Qt::black);
    for (const Column column : columns_) {
        const auto c = static_cast<std::size_t>(column);
        paintText(painter, top, places_[c], Header(c), Right(c), metrics);
    }
    rule(painter, top, true);
    rule(painter, top + paper_.dots(rowHeight_), true);
}

void SheetTable::paintRow(QPainter& painter, double top, const SheetRow& row) const {
    paintCells(painter, top, row, font_, QFontMetricsF(font_, &device_));
    rule(painter, top + paper_.dots(rowHeight(row)), false);
}

// The offer's lines stand under the totals: the label up to the amounts'
// column, the amount in it.
void SheetTable::paintTotals(QPainter& painter, double top, const SheetContent& content) const {
    const QFontMetricsF metrics(bold_, &device_);
    paintCells(painter, top, content.totals, bold_, metrics);
    rule(painter, top, true);
    const Place& amounts = places_[static_cast<std::size_t>(Column::Cost)];
    const Place& first = places_[FirstValueColumn];
    const double end = shows(Column::Cost) ? amounts.left : width_;
    for (const ::estimate::OfferLine& line : content.offerLines) {
        top += paper_.dots(rowHeight_);
        paintText(painter, top, {first.left, end - first.left}, encoding::FromUtf8(line.label),
                  true, metrics);
        if (shows(Column::Cost))
            paintText(painter, top, amounts, encoding::FromUtf8(line.amount), true, metrics);
    }
}

} // namespace ui::sheet
