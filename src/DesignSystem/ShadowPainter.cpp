#include "DesignSystem/ShadowPainter.h"

#include "DesignSystem/Blur.h"

#include <QPainter>

#include <cmath>

QRectF ShadowPainter::extent(const QRectF& shapeBounds, const QList<ShadowLayer>& layers)
{
    QRectF total = shapeBounds;
    for (const ShadowLayer& layer : layers) {
        const qreal grow = Blur::reach(layer.radius);
        total |= shapeBounds.translated(layer.offset).adjusted(-grow, -grow, grow, grow);
    }
    return total;
}

ShadowPainter::Blurred ShadowPainter::blur(const QPainterPath& outline, qreal radius, QRgb rgb)
{
    const qreal pad = Blur::reach(radius) + 1;
    const QRectF bounds = outline.boundingRect();
    const QSize size(int(std::ceil(bounds.width() + 2 * pad)), int(std::ceil(bounds.height() + 2 * pad)));
    const QImage alpha
        = Blur::shape(outline.translated(pad - bounds.left(), pad - bounds.top()), size, radius);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (alpha.isNull() || image.isNull())
        return {outline, radius, rgb, {}, {}};
    for (int y = 0; y < size.height(); ++y) {
        const uchar* in = alpha.constScanLine(y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            out[x] = qPremultiply(qRgba(qRed(rgb), qGreen(rgb), qBlue(rgb), in[x]));
    }
    return {outline, radius, rgb, image, QPointF(-pad, -pad)};
}

void ShadowPainter::paint(
    QPainter& painter, const QPainterPath& shape, const QList<ShadowLayer>& layers, qreal strength)
{
    if (shape.isEmpty() || strength <= 0)
        return;
    const QRectF bounds = shape.boundingRect();
    const QPainterPath outline = shape.translated(-bounds.topLeft());
    m_cache.resize(layers.size());

    painter.save();
    const qreal baseOpacity = painter.opacity();
    for (qsizetype i = 0; i < layers.size(); ++i) {
        const ShadowLayer& layer = layers[i];
        Blurred& cached = m_cache[i];
        const QRgb rgb = layer.color.rgb();
        if (cached.image.isNull() || cached.radius != layer.radius || cached.rgb != rgb
            || cached.outline != outline)
            cached = blur(outline, layer.radius, rgb);
        painter.setOpacity(baseOpacity * layer.color.alphaF() * strength);
        painter.drawImage(bounds.topLeft() + layer.offset + cached.origin, cached.image);
    }
    painter.restore();
}
