// The panel's expensive pictures, each made once: the feather mask, the grain tile and the shadow.
#include "App/FrostPanel.h"

#include <QPainter>
#include <QRandomGenerator>

#include <cmath>
#include <vector>

namespace {

// One separable Gaussian pass over premultiplied pixels; outside the image counts as transparent.
QImage blurredAlongRows(const QImage& source, const std::vector<float>& kernel)
{
    const int radius = int(kernel.size() / 2);
    QImage target(source.size(), QImage::Format_ARGB32_Premultiplied);
    if (target.isNull())
        return {};
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            float a = 0, r = 0, g = 0, b = 0;
            for (int k = -radius; k <= radius; ++k) {
                const int at = x + k;
                if (at < 0 || at >= source.width())
                    continue;
                const float weight = kernel[size_t(k + radius)];
                const QRgb pixel = in[at];
                a += weight * float(qAlpha(pixel));
                r += weight * float(qRed(pixel));
                g += weight * float(qGreen(pixel));
                b += weight * float(qBlue(pixel));
            }
            out[x] = qRgba(qRound(r), qRound(g), qRound(b), qRound(a));
        }
    }
    return target;
}

QImage gaussianBlurred(const QImage& image, qreal sigma)
{
    const int radius = int(std::ceil(3 * sigma));
    std::vector<float> kernel(size_t(2 * radius + 1));
    float sum = 0;
    for (int k = -radius; k <= radius; ++k) {
        const float weight = float(std::exp(-(k * k) / (2 * sigma * sigma)));
        kernel[size_t(k + radius)] = weight;
        sum += weight;
    }
    for (float& weight : kernel)
        weight /= sum;
    const QImage rows = blurredAlongRows(image.convertToFormat(QImage::Format_ARGB32_Premultiplied), kernel);
    if (rows.isNull())
        return {};
    // The column pass is the row pass on the transposed picture.
    const QImage columns = blurredAlongRows(rows.transformed(QTransform(0, 1, 1, 0, 0, 0)), kernel);
    return columns.isNull() ? QImage() : columns.transformed(QTransform(0, 1, 1, 0, 0, 0));
}

constexpr qreal featherInset = 7;
constexpr qreal featherCornerRadius = 26;
constexpr qreal featherBlurRadius = 5;

constexpr qreal shadowBlurRadius = 3.5;
constexpr qreal shadowDrop = 2;
constexpr int shadowAlpha = 80;

} // namespace

QImage FrostPanel::makeFeatherMask()
{
    QImage square(maskDim, maskDim, QImage::Format_ARGB32_Premultiplied);
    if (square.isNull())
        return {};
    square.fill(Qt::transparent);
    QPainter painter(&square);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(
        QRectF(featherInset, featherInset, maskDim - 2 * featherInset, maskDim - 2 * featherInset),
        featherCornerRadius, featherCornerRadius);
    painter.end();
    // The result keeps the square's size: what the blur spreads past its edge is dropped.
    return gaussianBlurred(square, featherBlurRadius);
}

QImage FrostPanel::makeNoiseTile()
{
    QImage tile(noiseTileSize, noiseTileSize, QImage::Format_RGB32);
    if (tile.isNull())
        return {};
    // A fixed seed: the grain looks the same on every run, and so do snapshots.
    QRandomGenerator random(0x6e6f6973);
    for (int y = 0; y < tile.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(tile.scanLine(y));
        for (int x = 0; x < tile.width(); ++x) {
            // Random colour noise with its saturation taken out: each pixel keeps its luminance.
            const double red = random.bounded(256), green = random.bounded(256), blue = random.bounded(256);
            const int grey = qRound(0.2126 * red + 0.7152 * green + 0.0722 * blue);
            row[x] = qRgb(grey, grey, grey);
        }
    }
    return tile;
}

QImage FrostPanel::makeShadowTile(qreal cornerRadius, int margin)
{
    // A nine-patch: the corners hold the rounded shadow, the middle row and column stretch.
    if (margin <= 0)
        return {};
    const int side = 2 * (margin + qCeil(cornerRadius)) + 2;
    QImage tile(side, side, QImage::Format_ARGB32_Premultiplied);
    if (tile.isNull())
        return {};
    tile.fill(Qt::transparent);
    const QRectF footprint(margin, margin, side - 2 * margin, side - 2 * margin);
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, shadowAlpha));
    painter.drawRoundedRect(footprint.translated(0, shadowDrop), cornerRadius, cornerRadius);
    painter.end();
    tile = gaussianBlurred(tile, shadowBlurRadius);
    // The glass is see-through, so no shadow may lie under it.
    QPainter cutter(&tile);
    cutter.setRenderHint(QPainter::Antialiasing);
    cutter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    cutter.setPen(Qt::NoPen);
    cutter.setBrush(Qt::black);
    cutter.drawRoundedRect(footprint, cornerRadius, cornerRadius);
    return tile;
}
