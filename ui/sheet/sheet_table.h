#pragma once

// The sheet's table of positions: its columns, their widths and the painting
// of a header, a row and the totals with the offer's amounts under them.
// Numbers get the width they need and are never cut; a name that does not fit
// wraps onto more lines, other texts are shortened with "…"; where even the
// numbers do not fit, the table's type gets smaller.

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

    double rowHeight() const { return rowHeight_; }          // mm of a line, the header's
    double rowHeight(const ::estimate::SheetRow& row) const; // mm, with its name wrapped
    double totalsHeight(const ::estimate::SheetContent& content) const; // mm

    // Each paints one line of the table with its top at `top` dots.
    void paintHeader(QPainter& painter, double top) const;
    void paintRow(QPainter& painter, double top, const ::estimate::SheetRow& row) const;
    void paintTotals(QPainter& painter, double top, const ::estimate::SheetContent& content) const;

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
        Price,
        Coating,
        Cost
    };
    static constexpr std::size_t ColumnCount = 11;
    struct Place {
        double left = 0.0; // dots
        double width = 0.0;
    };

    // Whether the texts stand whole beside the numbers, or only the numbers.
    enum class Fit : std::uint8_t { Texts, Numbers };
    bool fit(const ::estimate::SheetContent& content, double width, Fit wanted);
    void paintCells(QPainter& painter, double top, const ::estimate::SheetRow& row,
                    const QFont& font, const QFontMetricsF& metrics) const;
    void paintText(QPainter& painter, double top, const Place& place, const QString& text,
                   bool right, const QFontMetricsF& metrics) const;
    void rule(QPainter& painter, double y, bool heavy) const;
    bool shows(Column column) const;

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
