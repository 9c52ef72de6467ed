#pragma once

// How the sheet's pieces fall onto pages: the title, the table (its header
// again at the top of every page it continues on, the totals after the last
// row), the notes, the drawings in rows of cells, and the blocks of the cut
// plan (cut_sheet.h) where it is asked for. Heights in mm.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ui::sheet {

enum class Piece : std::uint8_t {
    Title,
    TableHeader,
    Row,
    Totals,
    Note,
    DrawingsHeading,
    DrawingRow,
    CutBlock
};

struct Placed {
    Piece piece;
    std::size_t index; // of the row, note or row of drawings; 0 for the others
    double top;        // mm below the top of the page's content
};

using Page = std::vector<Placed>;

struct PieceHeights {
    double title = 0.0;
    double row = 0.0; // also the header's, and the totals' unless `totals` is given
    std::size_t rows = 0;
    std::vector<double> rowHeights; // each row's where names wrap; empty: all `row` high
    double totals = 0.0;            // the totals with the lines under them; 0: `row`
    std::vector<double> notes;
    double drawingsHeading = 0.0;
    double drawingRow = 0.0;
    std::size_t drawingRows = 0;
    std::vector<double> cutBlocks;
};

// At least one page. A piece taller than a page gets a page of its own.
std::vector<Page> LayOutPages(const PieceHeights& heights, double pageHeight);

} // namespace ui::sheet
