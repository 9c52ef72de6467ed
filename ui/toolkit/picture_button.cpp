/*
 * Paints a caption-less button in three layers. The style's push-button bevel comes first, sunken
 * while the button is down. The picture follows, rendered for the widget's pixel ratio, centred
 * and clipped to the face. A focus rectangle comes last while the button has the focus. The face
 * colour is kept in the palette's Button role.
 */
#include "ui/toolkit/picture_button.h"

#include "ui/toolkit/picture.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace ui::toolkit {

PictureButton::PictureButton(QWidget* parent) : QAbstractButton(parent) {}

void PictureButton::setPicture(const QString& path) {
    picture_ = path;
    update();
}

void PictureButton::setFaceColour(const QColor& colour) {
    QPalette face = palette();
    face.setColor(QPalette::Button, colour);
    setPalette(face);
}

QColor PictureButton::faceColour() const {
    return palette().color(QPalette::Button);
}

bool PictureButton::event(QEvent* event) {
    // Copies each new tool-tip into the accessible name as it changes, so the two never differ.
    if (event->type() == QEvent::ToolTipChange)
        setAccessibleName(toolTip());
    return QAbstractButton::event(event);
}

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);

    // The face lies inside a one-pixel edge; a pressed face moves by a pixel.
    const QRect face = rect().adjusted(1, 1, -1, -1);
    if (!picture_.isEmpty()) {
        const QPixmap pixmap = RenderPicture(picture_, devicePixelRatioF());
        QRect picture(QPoint(0, 0), pixmap.deviceIndependentSize().toSize());
        // Centring can push the picture past the edges: on a 20-pixel button, a 30-pixel picture
        // starts 5 pixels left of it, and the clip below cuts it to the 18-pixel face.
        picture.moveCenter(rect().center());
        if (isDown())
            picture.translate(1, 1);
        painter.setClipRect(face);
        painter.drawPixmap(picture.topLeft(), pixmap);
        painter.setClipping(false);
    }

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // Inset three pixels, so the focus rectangle lies inside the face rather than on the
        // bevel.
        focus.rect = rect().adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

} // namespace ui::toolkit
