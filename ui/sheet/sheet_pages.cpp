/*
 * Lays the sheet's pieces out top to bottom through Pages, which holds the pages so far and how
 * far the last one is filled. fits asks whether a height still fits, breakPage starts a fresh page
 * and put records a piece at the current top. LayOutPages places the title and header, then the
 * table lines, notes, drawings and cut blocks, in that order.
 */
#include "ui/sheet/sheet_pages.h"

namespace ui::sheet {
namespace {

class Pages {
public:
    explicit Pages(double height) : height_(height) { pages_.emplace_back(); }

    // An empty page accepts any height, so a piece taller than a page stands alone instead of
    // breaking again.
    bool fits(double height) const { return pages_.back().empty() || top_ + height <= height_; }

    void put(Piece piece, std::size_t index, double height) {
        pages_.back().push_back({piece, index, top_});
        top_ += height;
    }

    void breakPage() {
        pages_.emplace_back();
        top_ = 0.0;
    }

    std::vector<Page> take() { return std::move(pages_); }

private:
    double height_;
    double top_ = 0.0;
    std::vector<Page> pages_;
};

} // namespace

std::vector<Page> LayOutPages(const PieceHeights& heights, double pageHeight) {
    Pages pages(pageHeight);
    pages.put(Piece::Title, 0, heights.title);
    pages.put(Piece::TableHeader, 0, heights.row);
    // A line of the table on a new page comes under the table's header.
    const auto tableLine = [&](Piece piece, std::size_t index, double height) {
        if (!pages.fits(height)) {
            pages.breakPage();
            pages.put(Piece::TableHeader, 0, heights.row);
        }
        pages.put(piece, index, height);
    };
    for (std::size_t row = 0; row < heights.rows; ++row)
        tableLine(Piece::Row, row,
                  heights.rowHeights.empty() ? heights.row : heights.rowHeights[row]);
    tableLine(Piece::Totals, 0, heights.totals > 0.0 ? heights.totals : heights.row);

    for (std::size_t note = 0; note < heights.notes.size(); ++note) {
        if (!pages.fits(heights.notes[note]))
            pages.breakPage();
        pages.put(Piece::Note, note, heights.notes[note]);
    }

    if (heights.drawingRows > 0) {
        // The heading stays with the first row of drawings.
        if (!pages.fits(heights.drawingsHeading + heights.drawingRow))
            pages.breakPage();
        pages.put(Piece::DrawingsHeading, 0, heights.drawingsHeading);
        for (std::size_t row = 0; row < heights.drawingRows; ++row) {
            if (!pages.fits(heights.drawingRow))
                pages.breakPage();
            pages.put(Piece::DrawingRow, row, heights.drawingRow);
        }
    }

    // The cut plan's heading stays with its first block.
    const std::vector<double>& cut = heights.cutBlocks;
    for (std::size_t block = 0; block < cut.size(); ++block) {
        // For the first of several blocks, the second block's height is added to the check. With
        // blocks of 10 and 40 mm and 30 mm left on the page, the page breaks before the first
        // block.
        const double kept = block == 0 && cut.size() > 1 ? cut[1] : 0.0;
        if (!pages.fits(cut[block] + kept))
            pages.breakPage();
        pages.put(Piece::CutBlock, block, cut[block]);
    }
    return pages.take();
}

} // namespace ui::sheet
