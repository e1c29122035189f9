#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPointF>

class QPainter;

// One shadow: a blurred copy of a shape in a colour, moved by an offset. The radius is the blur's
// standard deviation in points.
struct ShadowLayer {
    QColor color;
    qreal radius = 0;
    QPointF offset;

    friend bool operator==(const ShadowLayer&, const ShadowLayer&) = default;
};

// Paints the shadows of a shape, keeping the blurred image of each layer until the shape's outline,
// the radius or the colour changes (a shape that only moves reuses it).
class ShadowPainter {
public:
    // How far the layers reach beyond the shape's bounds.
    static QRectF extent(const QRectF& shapeBounds, const QList<ShadowLayer>& layers);

    // strength scales every layer's opacity (a translucent shape casts a fainter shadow).
    void paint(
        QPainter& painter, const QPainterPath& shape, const QList<ShadowLayer>& layers, qreal strength);

private:
    struct Blurred {
        QPainterPath outline; // the shape moved to the origin
        qreal radius = 0;
        QRgb rgb = 0;
        QImage image;
        QPointF origin; // where the image's top-left lies relative to the shape's bounds
    };

    static Blurred blur(const QPainterPath& outline, qreal radius, QRgb rgb);

    QList<Blurred> m_cache;
};
