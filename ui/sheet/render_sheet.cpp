/*
 * Lays out and paints the sheet on a paged device. SheetPainter first measures each piece in
 * millimetres: title, table header, rows, totals, notes, drawings heading, rows of drawing cells
 * and cut blocks. It hands these heights to LayOutPages, then paints every placed piece by its
 * kind and index, with a footer on each page. Measuring and painting use the same fonts and
 * device, so each height must match what its painter draws. Render opens and closes the painter,
 * while RenderSheet and RenderOffer build the texts it paints.
 */
#include "ui/sheet/render_sheet.h"

#include "calc/count_text.h"
#include "encoding/utf8.h"
#include "estimate/paper/offer_sheet.h"
#include "estimate/paper/sheet_content.h"
#include "ui/sheet/cut_sheet.h"
#include "ui/sheet/paper.h"
#include "ui/sheet/section_drawing.h"
#include "ui/sheet/sheet_fonts.h"
#include "ui/sheet/sheet_pages.h"
#include "ui/sheet/sheet_table.h"

#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <string>

namespace ui::sheet {
namespace {

using core::PaperRow;
using core::PaperTexts;
using core::SheetContent;
using core::SheetSection;
using encoding::FromUtf8;

constexpr double TitlePoints = 16.0;
constexpr double TextPoints = 9.0;
constexpr double HeadingPoints = 11.0;
constexpr double CaptionPoints = 8.0;
constexpr double NamePoints = 7.0;
constexpr double FooterPoints = 8.0;
constexpr double Gap = 2.0;              // mm between blocks
constexpr double SmallestCellWidth = 55; // mm: three drawings across A4 portrait
constexpr double CellHeight = 62;
constexpr double CellGap = 4;
constexpr double CellPadding = 1.5;
constexpr double CaptionLines = 2; // at most, of the numbers over a drawing
constexpr double MarginMillimetres = 15.0;
const QColor FrameColour(0xb0, 0xb0, 0xb0);
// A long line breaks between words, so that no line runs past the margin.
constexpr int Wrap = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;

class SheetPainter {
public:
    // `drawings`, where given, has the sections to draw after the notes.
    SheetPainter(QPainter& painter, QPagedPaintDevice& device, const PaperTexts& texts,
                 const SheetContent* drawings, const core::CutPlanView* cut)
        : painter_(painter), device_(device), paper_(Paper::Of(device)), texts_(texts),
          drawings_(drawings), width_(paper_.millimetres(device.width())),
          height_(paper_.millimetres(device.height())), table_(device, paper_, texts.table, width_),
          cellsPerRow_(
              std::max(1, static_cast<int>((width_ + CellGap) / (SmallestCellWidth + CellGap)))),
          cellWidth_((width_ - CellGap * (cellsPerRow_ - 1)) / cellsPerRow_) {
        // Without a plan there is no cut section and no cut blocks are laid out.
        if (cut)
            cut_.emplace(*cut, device, paper_, width_);
    }

    int paint() {
        PieceHeights heights;
        // Matches paintTitle: the title line, the lines under it, and a Gap.
        heights.title = lineHeight(SheetFont(TitlePoints, true)) + headerHeight() + Gap;
        heights.row = table_.headerHeight();
        heights.rows = texts_.table.rows.size();
        heights.rowHeights.reserve(texts_.table.rows.size());
        for (const PaperRow& row : texts_.table.rows)
            heights.rowHeights.push_back(table_.rowHeight(row));
        heights.totals = table_.totalsHeight();
        for (const std::string& note : texts_.notes)
            heights.notes.push_back(noteHeight(FromUtf8(note)));
        heights.drawingsHeading = lineHeight(SheetFont(HeadingPoints, true)) + Gap;
        heights.drawingRow = CellHeight + CellGap;
        const std::size_t sections = drawings_ ? drawings_->sections.size() : 0;
        // Rows rounded up: 7 sections, 3 to a row, make 3 rows, the last partly filled.
        heights.drawingRows = (sections + static_cast<std::size_t>(cellsPerRow_) - 1) /
                              static_cast<std::size_t>(cellsPerRow_);
        if (cut_)
            heights.cutBlocks = cut_->blockHeights();

        // The footer's line and gap are taken off each page's height before the layout.
        const double footer = lineHeight(SheetFont(FooterPoints)) + Gap;
        const std::vector<Page> pages = LayOutPages(heights, height_ - footer);
        for (std::size_t page = 0; page < pages.size(); ++page) {
            // The device opens on its first page, so a new one is started only between pages.
            if (page > 0)
                device_.newPage();
            for (const Placed& placed : pages[page])
                paintPiece(placed);
            paintFooter(page + 1, pages.size());
        }
        // The number of pages painted.
        return static_cast<int>(pages.size());
    }

private:
    double lineHeight(const QFont& font) const {
        return paper_.millimetres(QFontMetricsF(font, &device_).height());
    }

    // mm of a text wrapped within the page.
    double wrappedHeight(const QString& text) const {
        // Wrapped at the page's width in an all but endless height, so that the whole text is
        // measured.
        const QRectF bounds = QFontMetricsF(SheetFont(TextPoints), &device_)
                                  .boundingRect(QRectF(0, 0, paper_.dots(width_), 1e9), Wrap, text);
        return paper_.millimetres(bounds.height());
    }

    // Half a Gap above each note, matching the offset at which it is painted.
    double noteHeight(const QString& note) const { return wrappedHeight(note) + Gap / 2; }

    void paintPiece(const Placed& placed) {
        const double top = paper_.dots(placed.top);
        switch (placed.piece) {
        case Piece::Title:
            paintTitle(top);
            break;
        case Piece::TableHeader:
            table_.paintHeader(painter_, top);
            break;
        case Piece::Row:
            table_.paintRow(painter_, top, texts_.table.rows[placed.index]);
            break;
        case Piece::Totals:
            table_.paintTotals(painter_, top);
            break;
        case Piece::Note:
            paintWrapped(top + paper_.dots(Gap / 2), FromUtf8(texts_.notes[placed.index]));
            break;
        case Piece::DrawingsHeading:
            // Painted a Gap down, the Gap that its measured height adds.
            paintLine(top + paper_.dots(Gap), SheetFont(HeadingPoints, true),
                      FromUtf8(core::SheetDrawingsHeading), Qt::AlignLeft);
            break;
        case Piece::DrawingRow:
            paintDrawingRow(top, placed.index);
            break;
        case Piece::CutBlock:
            // Cut blocks are laid out only from cut_'s heights, so cut_ is set here.
            cut_->paint(painter_, top, placed.index);
            break;
        }
    }

    // A line of text with its top at `top` dots, across the page.
    void paintLine(double top, const QFont& font, const QString& text, Qt::Alignment alignment) {
        painter_.setFont(font);
        painter_.setPen(Qt::black);
        const double height = paper_.dots(lineHeight(font));
        painter_.drawText(QRectF(0, top, paper_.dots(width_), height), alignment | Qt::AlignTop,
                          text);
    }

    // The lines under the title, each wrapped within the page, never cut; half
    // a line between the subtitle and the header.
    double headerHeight() const {
        const double line = lineHeight(SheetFont(TextPoints));
        // The subtitle counts a line only when there is one, and the half-line only comes before
        // header fields.
        double height = texts_.subtitle.empty() ? 0.0 : line;
        if (!texts_.header.empty())
            height += line / 2;
        for (const std::string& field : texts_.header)
            height += wrappedHeight(FromUtf8(field));
        return height;
    }

    void paintTitle(double top) {
        const QFont title = SheetFont(TitlePoints, true);
        paintLine(top, title, FromUtf8(texts_.title), Qt::AlignLeft);
        if (!texts_.aside.empty())
            paintLine(top + paper_.dots(lineHeight(title) - lineHeight(SheetFont(TextPoints))),
                      SheetFont(TextPoints), FromUtf8(texts_.aside), Qt::AlignRight);
        const double line = lineHeight(SheetFont(TextPoints));
        double below = lineHeight(title);
        if (!texts_.subtitle.empty()) {
            paintLine(top + paper_.dots(below), SheetFont(TextPoints), FromUtf8(texts_.subtitle),
                      Qt::AlignLeft);
            below += line;
        }
        if (!texts_.header.empty())
            below += line / 2;
        for (const std::string& field : texts_.header) {
            const QString text = FromUtf8(field);
            paintWrapped(top + paper_.dots(below), text);
            below += wrappedHeight(text);
        }
    }

    void paintWrapped(double top, const QString& text) {
        painter_.setFont(SheetFont(TextPoints));
        painter_.setPen(Qt::black);
        // The rectangle reaches a page's height, so a note is not cut short by its box.
        painter_.drawText(QRectF(0, top, paper_.dots(width_), paper_.dots(height_)), Wrap, text);
    }

    void paintDrawingRow(double top, std::size_t gridRow) {
        const auto perRow = static_cast<std::size_t>(cellsPerRow_);
        const std::size_t first = gridRow * perRow;
        // The last grid row may hold fewer cells.
        const std::size_t last = std::min(first + perRow, drawings_->sections.size());
        for (std::size_t i = first; i < last; ++i) {
            // In mm from the page's left edge.
            const double left = static_cast<double>(i - first) * (cellWidth_ + CellGap);
            paintCell(
                QRectF(paper_.dots(left), top, paper_.dots(cellWidth_), paper_.dots(CellHeight)),
                drawings_->sections[i]);
        }
    }

    void paintCell(const QRectF& cell, const SheetSection& section) {
        painter_.setPen(QPen(FrameColour, paper_.dots(0.1)));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRect(cell);

        const QRectF inside = cell.adjusted(paper_.dots(CellPadding), paper_.dots(CellPadding),
                                            -paper_.dots(CellPadding), -paper_.dots(CellPadding));
        // The numbers of the rows that share the section wrap onto a second
        // line; the names stand on one, shortened where they are long.
        double top = inside.top();
        const QFont numbersFont = SheetFont(CaptionPoints, true);
        const QFontMetricsF numbers(numbersFont, &device_);
        const int flags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;
        const QString caption = FromUtf8(core::SheetDrawingCaption(*drawings_, section));
        // Room for at most two caption lines; the clip below keeps a longer caption inside it.
        const QRectF room(inside.left(), top, inside.width(), CaptionLines * numbers.lineSpacing());
        // The last line of a text has no leading under it.
        const double lines = std::clamp(
            std::round(numbers.boundingRect(room, flags, caption).height() / numbers.lineSpacing()),
            1.0, CaptionLines);
        painter_.setFont(numbersFont);
        painter_.setPen(Qt::black);
        painter_.save();
        painter_.setClipRect(room);
        painter_.drawText(room, flags, caption);
        painter_.restore();
        top += lines * numbers.lineSpacing();
        const QFontMetricsF name(SheetFont(NamePoints), &device_);
        painter_.setFont(SheetFont(NamePoints));
        painter_.drawText(QPointF(inside.left(), top + name.ascent()),
                          name.elidedText(FromUtf8(core::SheetDrawingName(*drawings_, section)),
                                          Qt::ElideRight, inside.width()));
        top += name.height();
        // The drawing takes what is left of the cell under the caption and the name.
        DrawSection(painter_, QRectF(inside.left(), top, inside.width(), inside.bottom() - top),
                    section.geometry, section.shape, paper_);
    }

    void paintFooter(std::size_t page, std::size_t pages) {
        const QFont font = SheetFont(FooterPoints);
        // The footer stands at the bottom of the page, with a rule half a Gap above it.
        const double top = paper_.dots(height_ - lineHeight(font));
        painter_.setPen(QPen(FrameColour, paper_.dots(0.1)));
        painter_.drawLine(QPointF(0, top - paper_.dots(Gap / 2)),
                          QPointF(paper_.dots(width_), top - paper_.dots(Gap / 2)));
        paintLine(top, font, FromUtf8(texts_.footer), Qt::AlignLeft);
        // The page number goes on the same line as the footer, right-aligned.
        paintLine(top, font, FromUtf8(core::SheetPageNumber(page, pages)), Qt::AlignRight);
    }

    QPainter& painter_;
    QPagedPaintDevice& device_;
    Paper paper_;
    const PaperTexts& texts_;
    const SheetContent* drawings_;
    double width_;  // mm
    double height_; // mm
    SheetTable table_;
    int cellsPerRow_;
    double cellWidth_; // mm
    std::optional<CutSection> cut_;
};

std::optional<int> Render(QPagedPaintDevice& device, const PaperTexts& texts,
                          const SheetContent* drawings, const core::CutPlanView* cut) {
    QPainter painter;
    // A device that cannot be painted on gives no page count.
    if (!painter.begin(&device))
        return std::nullopt;
    painter.setRenderHint(QPainter::Antialiasing);
    const int pages = SheetPainter(painter, device, texts, drawings, cut).paint();
    // A failure when finishing the painter also gives no count, even after the pages were painted.
    if (!painter.end())
        return std::nullopt;
    return pages;
}

} // namespace

// A4 portrait with 15 mm margins on every side.
QPageLayout SheetPageLayout() {
    return QPageLayout(
        QPageSize(QPageSize::A4), QPageLayout::Portrait,
        QMarginsF(MarginMillimetres, MarginMillimetres, MarginMillimetres, MarginMillimetres),
        QPageLayout::Millimeter);
}

std::optional<int> RenderSheet(QPagedPaintDevice& device, const core::PositionList& list,
                               const QDate& date, const core::Offer& offer, core::SheetParts parts,
                               const core::CutPlanView* cut) {
    const SheetContent content =
        core::SheetContentOf(list, {date.year(), date.month(), date.day()}, offer, parts);
    // The content serves as both the source of the texts and the drawings; it lives until Render
    // returns.
    return Render(device, core::SheetPaperOf(content), &content, cut);
}

std::optional<int> RenderOffer(QPagedPaintDevice& device, const core::PositionList& list,
                               const QDate& date, const core::Offer& offer) {
    // An offer has neither drawings nor a cut section.
    return Render(device, core::OfferPaperOf(list, {date.year(), date.month(), date.day()}, offer),
                  nullptr, nullptr);
}

} // namespace ui::sheet
