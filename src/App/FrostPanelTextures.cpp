// The panel's expensive pictures, each made once: the feather mask, the grain tile and the shadow.
#include "App/FrostPanel.h"

#include "DesignSystem/Blur.h"

#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

namespace {

constexpr qreal featherInset = 7;
constexpr qreal featherCornerRadius = 26;
constexpr qreal featherBlurRadius = 5;

constexpr qreal shadowBlurRadius = 3.5;
constexpr qreal shadowDrop = 2;
constexpr int shadowAlpha = 80;

} // namespace

QImage FrostPanel::makeFeatherMask()
{
    QPainterPath square;
    square.addRoundedRect(
        QRectF(featherInset, featherInset, maskDim - 2 * featherInset, maskDim - 2 * featherInset),
        featherCornerRadius, featherCornerRadius);
    // The result keeps the square's size: what the blur spreads past its edge is dropped.
    const QImage coverage = Blur::shape(square, QSize(maskDim, maskDim), featherBlurRadius);
    return coverage.isNull() ? QImage() : coverage.convertToFormat(QImage::Format_ARGB32_Premultiplied);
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
    const QRectF footprint(margin, margin, side - 2 * margin, side - 2 * margin);
    QPainterPath dropped;
    dropped.addRoundedRect(footprint.translated(0, shadowDrop), cornerRadius, cornerRadius);
    const QImage coverage = Blur::shape(dropped, QSize(side, side), shadowBlurRadius);
    QImage tile(side, side, QImage::Format_ARGB32_Premultiplied);
    if (coverage.isNull() || tile.isNull())
        return {};
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    painter.setOpacity(shadowAlpha / 255.0);
    painter.drawImage(0, 0, coverage);
    // The glass is see-through, so no shadow may lie under it.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(1);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(footprint, cornerRadius, cornerRadius);
    return tile;
}
