#pragma once

// Pictures are SVG drawings whose width and height give their natural size
// in logical pixels. They are rendered for the pixel ratio of the surface
// that shows them, so they stay crisp on high-density screens.

#include <QIcon>
#include <QPixmap>
#include <QString>

class QPainter;
class QPoint;

namespace ui::toolkit {

// The natural size; empty when the picture cannot be read.
QSize PictureSize(const QString& path);

// The picture at its natural size for the given device pixel ratio. Renderings
// are cached, so swapping pictures back and forth parses nothing again.
QPixmap RenderPicture(const QString& path, qreal devicePixelRatio);

// Draws the picture at its natural size, rendered for the painter's device.
void DrawPicture(QPainter& painter, const QPoint& topLeft, const QString& path);

// An icon rendered from the drawing at whatever size the desktop asks for.
QIcon PictureIcon(const QString& path);

} // namespace ui::toolkit
