/*
 * Draws a cut plan view top to bottom as wrapped text lines and bars drawn to scale, in one pass
 * that both measures and paints. heightForWidth and sizeHint call layOut with no painter, and
 * paintEvent calls it with one. Only the painting pass rebuilds tips_, the piece rectangles that
 * event() checks against the position of a tool-tip request. setPlan and resizeEvent turn the
 * measured height into the widget's minimum height, so a scroll area holding it can scroll over
 * the whole plan.
 */
#include "ui/estimate/cut_diagrams.h"

#include "encoding/utf8.h"
#include "ui/sheet/cut_bar_drawing.h"

#include <QHelpEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QToolTip>

namespace ui::estimate {
namespace {

constexpr int Margin = 8;
constexpr int BarHeight = 30;
constexpr int GroupGap = 14;

} // namespace

CutDiagrams::CutDiagrams(QWidget* parent) : QWidget(parent) {
    setObjectName("cutDiagrams");
    setAccessibleName(QStringLiteral("Схемы раскроя"));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void CutDiagrams::setPlan(core::CutPlanView view) {
    view_ = std::move(view);
    fitHeight();
    update();
}

void CutDiagrams::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitHeight();
}

void CutDiagrams::fitHeight() {
    // The height depends on the width, so a narrower window gives a taller plan. The minimum is
    // set only when that height differs from it.
    const int height = heightForWidth(width());
    if (height != minimumHeight())
        setMinimumHeight(height);
}

QSize CutDiagrams::sizeHint() const {
    // Sixty average characters wide, with the height the plan takes at that width.
    const int width = 60 * fontMetrics().averageCharWidth();
    return {width, heightForWidth(width)};
}

int CutDiagrams::heightForWidth(int width) const {
    // layOut is not const because painting refills tips_. With no painter it only adds up heights
    // and leaves tips_ as they were.
    return const_cast<CutDiagrams*>(this)->layOut(width, nullptr);
}

void CutDiagrams::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    layOut(width(), &painter);
}

bool CutDiagrams::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    // The tips were recorded at the last paint in widget coordinates, so they compare directly
    // with the event's local position.
    for (const Tip& tip : tips_) {
        if (tip.area.contains(help->pos())) {
            QToolTip::showText(help->globalPos(), tip.text, this);
            return true;
        }
    }
    // Outside every piece, any tool-tip shown is hidden. The event is ignored but still counts as
    // handled, so the base class shows nothing.
    QToolTip::hideText();
    event->ignore();
    return true;
}

int CutDiagrams::layOut(int width, QPainter* painter) {
    const QFont plain = font();
    QFont bold = plain;
    bold.setBold(true);
    QFont small = plain;
    small.setPointSizeF(plain.pointSizeF() * 0.9);
    // At least one pixel, so text is still measured in a real rectangle when the widget is
    // narrower than its two margins.
    const int inner = std::max(width - 2 * Margin, 1);
    int top = Margin;
    const auto line = [&](const std::string& text, const QFont& font) {
        const QFontMetrics metrics(font);
        const QString shown = encoding::FromUtf8(text);
        // The text's height when wrapped to the inner width. The very tall rectangle only gives
        // the wrap room and never clips it.
        const int height =
            metrics.boundingRect(QRect(0, 0, inner, 100000), Qt::TextWordWrap, shown).height();
        if (painter) {
            painter->setFont(font);
            painter->setPen(palette().color(QPalette::Text));
            painter->drawText(QRect(Margin, top, inner, height), Qt::TextWordWrap, shown);
        }
        top += height;
    };
    // Only a painting pass rebuilds the tips, which makes a measuring pass side-effect free.
    if (painter)
        tips_.clear();

    // The fault goes first in bold, then the settings in plain text. An empty text takes no height
    // at all.
    for (const std::string& text : {view_.fault, view_.settings})
        if (!text.empty())
            line(text, text == view_.fault ? bold : plain);
    for (const core::CutGroupView& group : view_.groups) {
        top += GroupGap;
        line(group.title, bold);
        for (const std::string& text : group.lines)
            line(text, plain);
        for (const core::CutBarView& bar : group.bars) {
            top += Margin / 2;
            line(bar.caption, plain);
            // The bar sits 2 px under its caption. With the 4 px after it, each bar adds Margin/2
            // + caption + 34 px: 4 + 20 + 34 = 58 px for a 20 px caption.
            const QRectF area(Margin, top + 2, inner, BarHeight);
            if (painter) {
                const sheet::DrawnCutBar drawn = sheet::DrawCutBar(*painter, area, bar, small, 1.0);
                // DrawCutBar gives one rectangle per piece, which is paired by index with
                // bar.pieces for its tip text.
                for (std::size_t i = 0; i < drawn.pieces.size(); ++i)
                    tips_.push_back({drawn.pieces[i], encoding::FromUtf8(bar.pieces[i].tip)});
            }
            top += BarHeight + 4;
        }
        for (const std::string& reason : group.reasons)
            line(reason, plain);
        for (const std::string& note : group.notes)
            line(note, plain);
    }
    // The gap before the totals is added only when there are totals.
    if (!view_.totals.empty())
        top += GroupGap;
    for (const std::string& text : view_.totals)
        line(text, bold);
    for (const std::string& text : view_.skipped)
        line(text, plain);
    // For example, a plan with only a one-line fault 20 px high is 8 + 20 + 8 = 36 px tall.
    return top + Margin;
}

} // namespace ui::estimate
