#include "ui/sheet/sheet_table.h"

#include "encoding/utf8.h"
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

using core::PaperRow;
using core::PaperTable;

QString Text(const std::string& text) {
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

SheetTable::SheetTable(const QPaintDevice& device, Paper paper, const PaperTable& table,
                       double width)
    : device_(device), paper_(paper), table_(table), places_(table.columns.size()),
      width_(paper.dots(width)) {
    // The largest type at which the texts stand whole and a name has room
    // for a few words a line, unless that takes the type below the third
    // size; else the largest at which the numbers fit.
    const auto tryTypes = [&](Fit wanted) {
        for (const double points : TablePoints) {
            if (wanted == Fit::Texts && points < TablePoints[2])
                return false;
            font_ = SheetFont(points);
            bold_ = SheetFont(points, true);
            if (fit(width, wanted))
                return true;
        }
        return false;
    };
    // Titles break onto a second line, where the table lets them, only where
    // the texts would not stand whole with them on one.
    if (!tryTypes(Fit::Texts)) {
        splitTitles_ = table.titlesBreak;
        if (!splitTitles_ || !tryTypes(Fit::Texts))
            tryTypes(Fit::Numbers);
    }
    const QFontMetricsF metrics(font_, &device);
    rowHeight_ = paper.millimetres(metrics.ascent() + metrics.descent()) + RowPadding;
    baseline_ = paper.dots(RowPadding / 2) + metrics.ascent();
}

bool SheetTable::fit(double width, Fit wanted) {
    const QFontMetricsF metrics(font_, &device_);
    const QFontMetricsF boldMetrics(bold_, &device_);
    const std::size_t count = table_.columns.size();
    std::vector<double> needs(count, 0.0);
    const auto need = [&](std::size_t column, const QString& text, const QFontMetricsF& m) {
        needs[column] = std::max(needs[column], paper_.millimetres(m.horizontalAdvance(text)));
    };
    for (std::size_t c = 0; c < count; ++c) {
        for (const QString& line : titleLines(c, boldMetrics))
            need(c, line, boldMetrics);
        if (c < table_.totals.cells.size())
            need(c, Text(table_.totals.cells[c]), boldMetrics);
        for (const PaperRow& row : table_.rows) {
            if ((row.fault.empty() || c < table_.firstValue) && c < row.cells.size())
                need(c, Text(row.cells[c]), metrics);
        }
    }

    double fixed = 0.0;
    std::vector<double> flexibleNeeds;
    double texts = 0.0;
    for (std::size_t c = 0; c < count; ++c) {
        needs[c] += 2 * Padding;
        if (!table_.columns[c].flexible) {
            fixed += needs[c];
            continue;
        }
        flexibleNeeds.push_back(needs[c]);
        texts += table_.columns[c].wraps ? std::min(needs[c], ComfortableNameColumn) : needs[c];
    }
    const double room = width - fixed;
    const double smallest = SmallestTextColumn * static_cast<double>(flexibleNeeds.size());
    const bool fits = wanted == Fit::Texts ? room >= texts : room >= smallest;
    const std::vector<double> flexible = flexibleNeeds.empty()
                                             ? std::vector<double>()
                                             : Share(flexibleNeeds, std::max(room, smallest));

    double left = 0.0;
    std::size_t nextFlexible = 0;
    for (std::size_t c = 0; c < count; ++c) {
        const double columnWidth = table_.columns[c].flexible ? flexible[nextFlexible++] : needs[c];
        places_[c] = {paper_.dots(left), paper_.dots(columnWidth)};
        left += columnWidth;
    }
    const double first =
        table_.firstValue < count ? places_[table_.firstValue].left : paper_.dots(left);
    fault_ = {first, paper_.dots(left) - first};
    return fits;
}

double SheetTable::rowHeight(const PaperRow& row) const {
    const QFontMetricsF metrics(font_, &device_);
    double height = rowHeight_;
    for (std::size_t c = 0; c < table_.columns.size() && c < row.cells.size(); ++c) {
        if (!table_.columns[c].wraps || (!row.fault.empty() && c >= table_.firstValue))
            continue;
        const double wrapped = WrappedHeight(Text(row.cells[c]), font_,
                                             places_[c].width - paper_.dots(2 * Padding), device_);
        height = std::max(height, paper_.millimetres(wrapped - metrics.leading()) + RowPadding);
    }
    return height;
}

// A title whole, or broken at the space that leaves its longer line shortest.
QStringList SheetTable::titleLines(std::size_t column, const QFontMetricsF& metrics) const {
    const QString title = Text(table_.columns[column].title);
    if (!splitTitles_)
        return {title};
    QStringList best = {title};
    double widest = metrics.horizontalAdvance(title);
    for (qsizetype at = title.indexOf(' '); at >= 0; at = title.indexOf(' ', at + 1)) {
        const QStringList lines = {title.left(at), title.mid(at + 1)};
        const double width =
            std::max(metrics.horizontalAdvance(lines[0]), metrics.horizontalAdvance(lines[1]));
        if (width < widest) {
            widest = width;
            best = lines;
        }
    }
    return best;
}

double SheetTable::headerHeight() const {
    const QFontMetricsF metrics(bold_, &device_);
    qsizetype lines = 1;
    for (std::size_t c = 0; c < table_.columns.size(); ++c)
        lines = std::max(lines, titleLines(c, metrics).size());
    return rowHeight_ + paper_.millimetres(metrics.lineSpacing()) * static_cast<double>(lines - 1);
}

double SheetTable::totalsHeight() const {
    return rowHeight_ * static_cast<double>(1 + table_.lines.size());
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

void SheetTable::paintCells(QPainter& painter, double top, const PaperRow& row, const QFont& font,
                            const QFontMetricsF& metrics) const {
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (std::size_t c = 0; c < table_.columns.size() && c < row.cells.size(); ++c) {
        if (table_.columns[c].wraps) {
            const Place& place = places_[c];
            painter.drawText(QRectF(place.left + paper_.dots(Padding),
                                    top + baseline_ - metrics.ascent(),
                                    place.width - paper_.dots(2 * Padding), paper_.dots(1000)),
                             Text(row.cells[c]), NameWrap());
        } else if (row.fault.empty() || c < table_.firstValue) {
            paintText(painter, top, places_[c], Text(row.cells[c]), table_.columns[c].number,
                      metrics);
        }
    }
    if (!row.fault.empty()) {
        painter.setPen(FaultColour);
        paintText(painter, top, fault_, Text(row.fault), false, metrics);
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
    for (std::size_t c = 0; c < table_.columns.size(); ++c) {
        double line = top;
        for (const QString& text : titleLines(c, metrics)) {
            paintText(painter, line, places_[c], text, table_.columns[c].number, metrics);
            line += metrics.lineSpacing();
        }
    }
    rule(painter, top, true);
    rule(painter, top + paper_.dots(headerHeight()), true);
}

void SheetTable::paintRow(QPainter& painter, double top, const PaperRow& row) const {
    paintCells(painter, top, row, font_, QFontMetricsF(font_, &device_));
    rule(painter, top + paper_.dots(rowHeight(row)), false);
}

// The offer's lines stand under the totals: the label up to the amounts'
// column, the amount in it.
void SheetTable::paintTotals(QPainter& painter, double top) const {
    const QFontMetricsF metrics(bold_, &device_);
    paintCells(painter, top, table_.totals, bold_, metrics);
    rule(painter, top, true);
    const bool amounts = table_.amounts && *table_.amounts < places_.size();
    const double end = amounts ? places_[*table_.amounts].left : width_;
    for (const core::OfferLine& line : table_.lines) {
        top += paper_.dots(rowHeight_);
        paintText(painter, top, {fault_.left, end - fault_.left}, Text(line.label), true, metrics);
        if (amounts)
            paintText(painter, top, places_[*table_.amounts], Text(line.amount), true, metrics);
    }
}

} // namespace ui::sheet
