#pragma once

// The sheet's "Раскрой" section: the heading with what to buy and the stock
// settings, each group's figures and its patterns drawn as bars to scale, the
// reasons and the kerf's notes, and the purchase of the whole list. It comes as blocks that the
// sheet's pages place (sheet_pages.h) and this class paints.

#include "estimate/cut/cut_view.h"
#include "ui/sheet/list_core.h"
#include "ui/sheet/paper.h"

#include <QString>
#include <vector>

class QPaintDevice;
class QPainter;

namespace ui::sheet {

class CutSection {
public:
    CutSection(const core::CutPlanView& view, const QPaintDevice& device, Paper paper,
               double width);

    // The heights of the blocks in mm, in the order they are placed.
    std::vector<double> blockHeights() const;
    // Paints block `index` with its top at `top` dots.
    void paint(QPainter& painter, double top, std::size_t index) const;

private:
    struct Line {
        QString text;
        bool bold = false;
    };
    struct Block {
        std::vector<Line> lines;
        const core::CutBarView* bar = nullptr; // drawn under the lines
    };

    double lineHeight(bool bold) const;

    const QPaintDevice& device_;
    Paper paper_;
    double width_; // mm
    std::vector<Block> blocks_;
};

} // namespace ui::sheet
