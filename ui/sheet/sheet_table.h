#pragma once

// The sheet's table of positions: its columns, their widths and the painting
// of a header, a row and the totals. One line per position: numbers get the
// width they need and are never cut; texts that do not fit are shortened with
// "…"; where even the numbers do not fit, the table's type gets smaller.

#include "estimate/sheet_content.h"
#include "ui/sheet/paper.h"

#include <QFont>
#include <QFontMetricsF>
#include <array>
#include <cstddef>
#include <vector>

class QPainter;

namespace ui::sheet {

class SheetTable {
public:
    // Fits the table of `content` into `width` mm on `device`.
    SheetTable(const QPaintDevice& device, Paper paper, const ::estimate::SheetContent& content,
               double width);

    double rowHeight() const { return rowHeight_; } // mm, also the header's

    // Each paints one line of the table with its top at `top` dots.
    void paintHeader(QPainter& painter, double top) const;
    void paintRow(QPainter& painter, double top, const ::estimate::SheetRow& row) const;
    void paintTotals(QPainter& painter, double top, const ::estimate::SheetRow& totals) const;

private:
    enum class Column : std::uint8_t {
        Number,
        Name,
        Section,
        Alloy,
        Length,
        Count,
        LateralArea,
        Mass,
        Cost
    };
    static constexpr std::size_t ColumnCount = 9;
    struct Place {
        double left = 0.0; // dots
        double width = 0.0;
    };

    bool fit(const ::estimate::SheetContent& content, double width);
    void paintCells(QPainter& painter, double top, const ::estimate::SheetRow& row,
                    const QFont& font, const QFontMetricsF& metrics) const;
    void paintText(QPainter& painter, double top, const Place& place, const QString& text,
                   bool right, const QFontMetricsF& metrics) const;
    void rule(QPainter& painter, double y, bool heavy) const;

    const QPaintDevice& device_;
    Paper paper_;
    std::vector<Column> columns_;
    std::array<Place, ColumnCount> places_{};
    Place fault_; // the span of an invalid row's reason
    QFont font_;
    QFont bold_;
    double rowHeight_ = 0.0;
    double baseline_ = 0.0; // dots below a line's top
    double width_ = 0.0;    // dots
};

} // namespace ui::sheet
