/*
 * Builds the "Раскрой" section as a list of blocks in the constructor: lines of text, some with a
 * bar drawn underneath. blockHeights measures each block in millimetres, and paint draws one block
 * by its index. The caller places the blocks by those heights and then paints each by the same
 * index, so both depend on the order of blocks_ and on the same lineHeight. A block holds a
 * pointer into the view's bars, so the view must outlive the section, and the device reference is
 * held the same way.
 */
#include "ui/sheet/cut_sheet.h"

#include "encoding/utf8.h"
#include "ui/sheet/cut_bar_drawing.h"
#include "ui/sheet/sheet_fonts.h"

#include <QFontMetricsF>
#include <QPainter>

namespace ui::sheet {
namespace {

using encoding::FromUtf8;

constexpr double HeadingPoints = 11.0;
constexpr double TextPoints = 9.0;
constexpr double LabelPoints = 7.0;
constexpr double BarHeight = 8.0;  // mm
constexpr double Gap = 2.0;        // mm under a block
constexpr double LineWidth = 0.15; // mm

} // namespace

CutSection::CutSection(const core::CutPlanView& view, const QPaintDevice& device, Paper paper,
                       double width)
    : device_(device), paper_(paper), width_(width) {
    // Plain, non-bold lines, one per string.
    const auto lines = [](const std::vector<std::string>& texts) {
        std::vector<Line> out;
        for (const std::string& text : texts)
            out.push_back({FromUtf8(text)});
        return out;
    };
    // The heading block: the bold heading and the purchase, then settings and fault as plain
    // lines, each left out when empty.
    Block heading{{{FromUtf8(core::CutHeading), true}}};
    if (!view.purchase.empty())
        heading.lines.push_back({FromUtf8(view.purchase), true});
    for (const std::string& text : {view.settings, view.fault})
        if (!text.empty())
            heading.lines.push_back({FromUtf8(text)});
    blocks_.push_back(std::move(heading));
    // Per group: its bold title with its figures, one block per bar with the caption above it,
    // then reasons and notes, each as one block only when not empty.
    for (const core::CutGroupView& group : view.groups) {
        Block figures{{{FromUtf8(group.title), true}}};
        for (Line& line : lines(group.lines))
            figures.lines.push_back(std::move(line));
        blocks_.push_back(std::move(figures));
        for (const core::CutBarView& bar : group.bars)
            blocks_.push_back({{{FromUtf8(bar.caption)}}, &bar});
        if (!group.reasons.empty())
            blocks_.push_back({lines(group.reasons)});
        if (!group.notes.empty())
            blocks_.push_back({lines(group.notes)});
    }
    // Totals are shown only when the plan has no fault: totals in bold, with the skipped lines
    // plain under them.
    if (view.fault.empty()) {
        Block totals{lines(view.totals)};
        for (Line& line : totals.lines)
            line.bold = true;
        for (Line& line : lines(view.skipped))
            totals.lines.push_back(std::move(line));
        blocks_.push_back(std::move(totals));
    }
}

// Bold lines are set at heading size, the rest at text size; measured on the device in dots, then
// converted to mm.
double CutSection::lineHeight(bool bold) const {
    const double points = bold ? HeadingPoints : TextPoints;
    return paper_.millimetres(QFontMetricsF(SheetFont(points, bold), &device_).height());
}

std::vector<double> CutSection::blockHeights() const {
    std::vector<double> heights;
    for (const Block& block : blocks_) {
        // Each block counts one Gap, which ends up below it, since paint starts the lines at
        // `top`; a bar adds its height and Gap/2. A block with one 4 mm line and a bar is 2 + 4 +
        // 8 + 1 = 15 mm.
        double height = Gap;
        for (const Line& line : block.lines)
            height += lineHeight(line.bold);
        if (block.bar)
            height += BarHeight + Gap / 2;
        heights.push_back(height);
    }
    return heights;
}

// `index` must be below the number of blocks; it is not checked.
void CutSection::paint(QPainter& painter, double top, std::size_t index) const {
    const Block& block = blocks_[index];
    painter.setPen(Qt::black);
    for (const Line& line : block.lines) {
        const QFont font = SheetFont(line.bold ? HeadingPoints : TextPoints, line.bold);
        // The height is converted back to dots, so the lines advance by exactly what blockHeights
        // counted.
        const double height = paper_.dots(lineHeight(line.bold));
        painter.setFont(font);
        painter.drawText(QRectF(0, top, paper_.dots(width_), height), Qt::AlignLeft | Qt::AlignTop,
                         line.text);
        top += height;
    }
    // The bar starts Gap/4 below the lines, leaving Gap/4 of its Gap/2 share under it.
    if (block.bar)
        DrawCutBar(
            painter,
            QRectF(0, top + paper_.dots(Gap / 4), paper_.dots(width_), paper_.dots(BarHeight)),
            *block.bar, SheetFont(LabelPoints), paper_.dots(LineWidth));
}

} // namespace ui::sheet
