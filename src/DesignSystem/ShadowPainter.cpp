#include "DesignSystem/ShadowPainter.h"

#include <QPainter>

#include <array>
#include <cmath>
#include <vector>

namespace {

// A Gaussian reaches visibly about three standard deviations.
qreal reach(qreal radius)
{
    return std::ceil(radius * 3);
}

// Three box blurs in a row approximate a Gaussian of the given standard deviation.
std::array<int, 3> boxRadii(qreal sigma)
{
    constexpr int passes = 3;
    const double ideal = std::sqrt(12 * sigma * sigma / passes + 1);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const double m = (12 * sigma * sigma - passes * lower * lower - 4 * passes * lower - 3 * passes)
        / (-4.0 * lower - 4);
    const int lowerCount = int(std::round(m));
    std::array<int, 3> radii {};
    for (int i = 0; i < passes; ++i)
        radii[size_t(i)] = ((i < lowerCount ? lower : upper) - 1) / 2;
    return radii;
}

// One pass of a box blur along a line of `count` values `stride` apart.
void boxLine(uchar* line, int count, int stride, int radius, std::vector<int>& scratch)
{
    scratch.resize(size_t(count));
    for (int i = 0; i < count; ++i)
        scratch[size_t(i)] = line[i * stride];
    const int window = 2 * radius + 1;
    int sum = 0;
    for (int i = -radius; i <= radius; ++i)
        sum += (i >= 0 && i < count) ? scratch[size_t(i)] : 0;
    for (int i = 0; i < count; ++i) {
        line[i * stride] = uchar(sum / window);
        const int leaving = i - radius;
        const int entering = i + radius + 1;
        sum += (entering < count ? scratch[size_t(entering)] : 0)
            - (leaving >= 0 ? scratch[size_t(leaving)] : 0);
    }
}

void blurAlpha(QImage& alpha, qreal sigma)
{
    std::vector<int> scratch;
    for (const int radius : boxRadii(sigma)) {
        if (radius <= 0)
            continue;
        for (int y = 0; y < alpha.height(); ++y)
            boxLine(alpha.scanLine(y), alpha.width(), 1, radius, scratch);
        for (int x = 0; x < alpha.width(); ++x)
            boxLine(alpha.bits() + x, alpha.height(), int(alpha.bytesPerLine()), radius, scratch);
    }
}

} // namespace

QRectF ShadowPainter::extent(const QRectF& shapeBounds, const QList<ShadowLayer>& layers)
{
    QRectF total = shapeBounds;
    for (const ShadowLayer& layer : layers) {
        const qreal grow = reach(layer.radius);
        total |= shapeBounds.translated(layer.offset).adjusted(-grow, -grow, grow, grow);
    }
    return total;
}

ShadowPainter::Blurred ShadowPainter::blur(const QPainterPath& outline, qreal radius, QRgb rgb)
{
    const qreal pad = reach(radius) + 1;
    const QRectF bounds = outline.boundingRect();
    const QSize size(int(std::ceil(bounds.width() + 2 * pad)), int(std::ceil(bounds.height() + 2 * pad)));

    QImage alpha(size, QImage::Format_Alpha8);
    alpha.fill(0);
    {
        QPainter painter(&alpha);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(pad - bounds.left(), pad - bounds.top());
        painter.fillPath(outline, Qt::black);
    }
    blurAlpha(alpha, radius);

    QImage image(size, QImage::Format_ARGB32_Premultiplied);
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
