// How the sheet's pieces fall onto pages.

#include "ui/sheet/sheet_pages.h"

#include <QTest>

using ui::sheet::Page;
using ui::sheet::Piece;
using ui::sheet::PieceHeights;

Q_DECLARE_METATYPE(PieceHeights)

namespace {

constexpr double PageHeight = 100.0;

PieceHeights Sheet(std::size_t rows, std::size_t drawingRows) {
    PieceHeights heights;
    heights.title = 15;
    heights.row = 5;
    heights.rows = rows;
    heights.notes = {10, 12};
    heights.drawingsHeading = 6;
    heights.drawingRow = 40;
    heights.drawingRows = drawingRows;
    return heights;
}

} // namespace

class SheetPagesTest : public QObject {
    Q_OBJECT

private slots:
    void everyPieceOnceInOrder_data();
    void everyPieceOnceInOrder();
};

void SheetPagesTest::everyPieceOnceInOrder_data() {
    QTest::addColumn<PieceHeights>("heights");
    QTest::addColumn<int>("pages");
    QTest::newRow("one_page") << Sheet(3, 0) << 1;
    QTest::newRow("drawings_follow") << Sheet(3, 2) << 2;
    // 15 + 5 + 16 × 5 fill the page: the totals go on to the next, under a header.
    QTest::newRow("totals_alone_on_a_page") << Sheet(16, 0) << 2;
    QTest::newRow("long_table") << Sheet(100, 3) << 8;
    PieceHeights tall = Sheet(1, 1);
    tall.notes = {150};
    QTest::newRow("note_taller_than_a_page") << tall << 3;
    QTest::newRow("no_positions") << Sheet(0, 0) << 1;
    // Rows of two and three lines, and the totals with three lines under
    // them: 15 + 5 + 5 + 10 + 15 + 5 + 20 on the first page would be 75, so
    // twelve rows of 5 after them leave the totals for a second page.
    PieceHeights wrapped = Sheet(16, 0);
    wrapped.rowHeights = std::vector<double>(16, 5.0);
    wrapped.rowHeights[1] = 10;
    wrapped.rowHeights[2] = 15;
    wrapped.totals = 20;
    QTest::newRow("wrapped_names_and_offer_totals") << wrapped << 2;
    // The cut plan after the drawings; its heading (block 0) never ends a page.
    PieceHeights cut = Sheet(3, 1);
    cut.cutBlocks = {10, 20, 15};
    QTest::newRow("cut_plan_follows") << cut << 2;
    cut.cutBlocks = {14, 45, 15};
    QTest::newRow("cut_heading_stays_with_its_first_block") << cut << 3;
}

void SheetPagesTest::everyPieceOnceInOrder() {
    QFETCH(PieceHeights, heights);
    QFETCH(int, pages);
    const std::vector<Page> laidOut = ui::sheet::LayOutPages(heights, PageHeight);
    QCOMPARE(static_cast<int>(laidOut.size()), pages);

    std::size_t row = 0;
    std::size_t note = 0;
    std::size_t drawingRow = 0;
    bool totals = false;
    bool heading = false;
    std::size_t cutBlock = 0;
    for (std::size_t p = 0; p < laidOut.size(); ++p) {
        const Page& page = laidOut[p];
        QVERIFY(!page.empty());
        double bottom = 0.0;
        for (std::size_t i = 0; i < page.size(); ++i) {
            const ui::sheet::Placed& placed = page[i];
            QCOMPARE(placed.top, bottom); // one after the other
            switch (placed.piece) {
            case Piece::Title:
                QCOMPARE(p, 0u);
                bottom += heights.title;
                break;
            case Piece::TableHeader:
                // Before the first line of the table on each of its pages.
                QVERIFY(!totals);
                QVERIFY(i + 1 < page.size());
                QVERIFY(page[i + 1].piece == Piece::Row || page[i + 1].piece == Piece::Totals);
                bottom += heights.row;
                break;
            case Piece::Row:
                QCOMPARE(placed.index, row++);
                QVERIFY(i > 0);
                bottom +=
                    heights.rowHeights.empty() ? heights.row : heights.rowHeights[placed.index];
                break;
            case Piece::Totals:
                QCOMPARE(row, heights.rows);
                totals = true;
                bottom += heights.totals > 0.0 ? heights.totals : heights.row;
                break;
            case Piece::Note:
                QVERIFY(totals);
                QCOMPARE(placed.index, note++);
                bottom += heights.notes[placed.index];
                break;
            case Piece::DrawingsHeading:
                QCOMPARE(note, heights.notes.size());
                QVERIFY(i + 1 < page.size() && page[i + 1].piece == Piece::DrawingRow);
                heading = true;
                bottom += heights.drawingsHeading;
                break;
            case Piece::DrawingRow:
                QVERIFY(heading);
                QCOMPARE(placed.index, drawingRow++);
                bottom += heights.drawingRow;
                break;
            case Piece::CutBlock:
                QCOMPARE(drawingRow, heights.drawingRows);
                QCOMPARE(placed.index, cutBlock++);
                if (placed.index == 0 && heights.cutBlocks.size() > 1)
                    QVERIFY(i + 1 < page.size());
                bottom += heights.cutBlocks[placed.index];
                break;
            }
        }
        // A page overflows only where one piece alone is taller than it.
        QVERIFY(bottom <= PageHeight || page.size() == 1);
    }
    QVERIFY(totals);
    QCOMPARE(row, heights.rows);
    QCOMPARE(note, heights.notes.size());
    QCOMPARE(drawingRow, heights.drawingRows);
    QCOMPARE(heading, heights.drawingRows > 0);
    QCOMPARE(cutBlock, heights.cutBlocks.size());
}

QTEST_MAIN(SheetPagesTest)
#include "sheet_pages_test.moc"
