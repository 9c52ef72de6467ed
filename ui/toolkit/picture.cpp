/*
 * Renders SVG pictures with QSvgRenderer. RenderPicture sizes a pixmap to the default size times
 * the device pixel ratio and keeps it in QPixmapCache, and DrawPicture draws that pixmap for the
 * painter's device. PictureIcon hands the drawing to a QIcon engine that renders it at any
 * requested size.
 */
#include "ui/toolkit/picture.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <cmath>

namespace ui::toolkit {
namespace {

class PictureIconEngine final : public QIconEngine {
public:
    explicit PictureIconEngine(QString path) : path_(std::move(path)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        QSvgRenderer(path_).render(painter, rect);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    QIconEngine* clone() const override { return new PictureIconEngine(path_); }

private:
    QString path_;
};

} // namespace

QSize PictureSize(const QString& path) {
    return QSvgRenderer(path).defaultSize();
}

QPixmap RenderPicture(const QString& path, qreal devicePixelRatio) {
    // The key holds the ratio as well as the path, so a denser screen gets its own rendering
    // rather than a stretched one.
    const QString key = QStringLiteral("toolkit-picture:%1@%2").arg(path).arg(devicePixelRatio);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;

    QSvgRenderer renderer(path);
    const QSize size = renderer.defaultSize();
    // Rounded up, so nothing is cut off: a 20×15 picture at ratio 1.25 gives 25×19 device pixels.
    pixmap = QPixmap(static_cast<int>(std::ceil(size.width() * devicePixelRatio)),
                     static_cast<int>(std::ceil(size.height() * devicePixelRatio)));
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixmap.size())));
    }
    // Set only after painting, so the painter above fills every device pixel; drawPixmap then
    // shows the pixmap at its logical size.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

void DrawPicture(QPainter& painter, const QPoint& topLeft, const QString& path) {
    if (!path.isEmpty())
        painter.drawPixmap(topLeft, RenderPicture(path, painter.device()->devicePixelRatioF()));
}

QIcon PictureIcon(const QString& path) {
    return QIcon(new PictureIconEngine(path));
}

} // namespace ui::toolkit
