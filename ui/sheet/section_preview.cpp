/*
 * Shows one position's cross-section in a widget. showPosition evaluates the position and keeps
 * either its shape and geometry for drawing or the text of its fault. paintEvent then draws
 * whichever of the two is held, on a white background.
 */
#include "ui/sheet/section_preview.h"

#include "encoding/utf8.h"
#include "ui/sheet/paper.h"
#include "ui/sheet/section_drawing.h"

#include <QPainter>

namespace ui::sheet {
namespace {

// The size of a drawing on the sheet, in mm.
constexpr double PreviewWidth = 55.0;
constexpr double PreviewHeight = 50.0;

} // namespace

SectionPreview::SectionPreview(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("sectionPreview"));
}

void SectionPreview::showPosition(const core::Position& position) {
    const core::PositionValues values = core::EvaluatePosition(position);
    // Only a valid evaluation replaces shape_. An invalid one leaves the old shape in place, which
    // does no harm because paintEvent reads shape_ only while geometry_ is set.
    if (values.valid()) {
        shape_ = *position.shape;
        geometry_ = values.pipe.geometry;
        fault_.clear();
    } else {
        // Without geometry, paintEvent falls through to drawing the fault text.
        geometry_.reset();
        fault_ = encoding::FromUtf8(core::PositionFaultText(position, values));
    }
    update();
}

void SectionPreview::clear() {
    geometry_.reset();
    fault_.clear();
    update();
}

QSize SectionPreview::sizeHint() const {
    // The size follows the device's dots per millimetre, so the preview has the size of the 55 by
    // 50 mm drawing on the sheet.
    const Paper paper = Paper::Of(*this);
    return QSizeF(paper.dots(PreviewWidth), paper.dots(PreviewHeight)).toSize();
}

void SectionPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The drawing's colours are for paper.
    painter.fillRect(rect(), Qt::white);
    if (geometry_) {
        DrawSection(painter, rect(), *geometry_, shape_, Paper::Of(*this));
        return;
    }
    painter.setPen(Qt::black);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, fault_);
}

} // namespace ui::sheet
