#pragma once

// A document's table (the sheet's positions, the offer's lines): the widths
// of the columns it is given and the painting of a header, a row and the
// totals with the offer's amounts under them.
// Numbers get the width they need and are never cut; a name that does not fit
// wraps onto more lines, other texts are shortened with "…"; where even the
// numbers do not fit, the table's type gets smaller.

#include "estimate/paper/paper_text.h"
#include "ui/sheet/list_core.h"
#include "ui/sheet/paper.h"

#include <QFont>
#include <QFontMetricsF>
#include <QStringList>
#include <cstddef>
#include <vector>

class QPainter;

namespace ui::sheet {

class SheetTable {
public:
    // Fits `table` into `width` mm on `device`.
    SheetTable(const QPaintDevice& device, Paper paper, const core::PaperTable& table,
               double width);

    double rowHeight() const { return rowHeight_; }    // mm of a line
    double headerHeight() const;                       // mm, its titles on one or two lines
    double rowHeight(const core::PaperRow& row) const; // mm, with its wrapping texts wrapped
    double totalsHeight() const;                       // mm, with the lines under them

    // Each paints one line of the table with its top at `top` dots.
    void paintHeader(QPainter& painter, double top) const;
    void paintRow(QPainter& painter, double top, const core::PaperRow& row) const;
    void paintTotals(QPainter& painter, double top) const;

private:
    struct Place {
        double left = 0.0; // dots
        double width = 0.0;
    };

    // Whether the texts stand whole beside the numbers, or only the numbers.
    enum class Fit : std::uint8_t { Texts, Numbers };
    bool fit(double width, Fit wanted);
    void paintCells(QPainter& painter, double top, const core::PaperRow& row, const QFont& font,
                    const QFontMetricsF& metrics) const;
    void paintText(QPainter& painter, double top, const Place& place, const QString& text,
                   bool right, const QFontMetricsF& metrics) const;
    void rule(QPainter& painter, double y, bool heavy) const;
    QStringList titleLines(std::size_t column, const QFontMetricsF& metrics) const;

    const QPaintDevice& device_;
    Paper paper_;
    const core::PaperTable& table_;
    bool splitTitles_ = false; // titles may take two lines
    std::vector<Place> places_;
    Place fault_; // the span of an invalid row's reason
    QFont font_;
    QFont bold_;
    double rowHeight_ = 0.0;
    double baseline_ = 0.0; // dots below a line's top
    double width_ = 0.0;    // dots
};

} // namespace ui::sheet
