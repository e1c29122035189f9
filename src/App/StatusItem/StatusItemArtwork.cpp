#include "App/StatusItem/StatusItemArtwork.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QtEndian>

namespace {

const QColor inkColor(244, 244, 244);
const QColor haloColor(0, 0, 0, 170);
constexpr int haloWidth = 1;

} // namespace

const QList<int>& StatusItemArtwork::symbolSizes()
{
    static const QList<int> sizes {16, 22, 24, 32, 48, 64};
    return sizes;
}

const QList<int>& StatusItemArtwork::titleHeights()
{
    static const QList<int> heights {16, 22, 24, 32, 48};
    return heights;
}

QImage StatusItemArtwork::withHalo(const QImage& ink)
{
    // The halo is the ink's shape grown by one pixel in every direction, laid under the ink.
    QImage shape(ink.size(), QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    {
        QPainter painter(&shape);
        for (int dy = -haloWidth; dy <= haloWidth; ++dy) {
            for (int dx = -haloWidth; dx <= haloWidth; ++dx)
                painter.drawImage(dx, dy, ink);
        }
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(shape.rect(), haloColor);
    }
    QPainter painter(&shape);
    painter.drawImage(0, 0, ink);
    painter.end();
    return shape;
}

QList<QImage> StatusItemArtwork::symbolImages(const QString& symbolFile)
{
    QSvgRenderer renderer(symbolFile);
    if (!renderer.isValid())
        return {};
    QList<QImage> images;
    for (int size : symbolSizes()) {
        QImage ink(size, size, QImage::Format_ARGB32_Premultiplied);
        ink.fill(Qt::transparent);
        QPainter painter(&ink);
        painter.setRenderHint(QPainter::Antialiasing);
        // Leave room for the halo at the edges.
        renderer.render(&painter, QRectF(haloWidth, haloWidth, size - 2 * haloWidth, size - 2 * haloWidth));
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(ink.rect(), inkColor);
        painter.end();
        images << withHalo(ink);
    }
    return images;
}

QList<QImage> StatusItemArtwork::titleImages(const QString& title)
{
    QList<QImage> images;
    for (int height : titleHeights()) {
        QFont font = QGuiApplication::font();
        font.setPixelSize(qMax(8, qRound(height * 0.62)));
        font.setWeight(QFont::DemiBold);
        const QFontMetricsF metrics(font);
        const int width = qCeil(metrics.horizontalAdvance(title)) + 2 * (haloWidth + 1);
        QImage ink(width, height, QImage::Format_ARGB32_Premultiplied);
        ink.fill(Qt::transparent);
        QPainter painter(&ink);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(font);
        painter.setPen(inkColor);
        painter.drawText(ink.rect(), Qt::AlignCenter | Qt::TextSingleLine, title);
        painter.end();
        images << withHalo(ink);
    }
    return images;
}

StatusItemPixmaps StatusItemArtwork::notifierPixmaps(const QList<QImage>& images)
{
    StatusItemPixmaps pixmaps;
    for (const QImage& image : images) {
        const QImage straight = image.convertToFormat(QImage::Format_ARGB32);
        QByteArray pixels(straight.width() * straight.height() * 4, Qt::Uninitialized);
        auto* out = reinterpret_cast<uchar*>(pixels.data());
        for (int y = 0; y < straight.height(); ++y) {
            const auto* row = reinterpret_cast<const quint32*>(straight.constScanLine(y));
            for (int x = 0; x < straight.width(); ++x, out += 4)
                qToBigEndian<quint32>(row[x], out);
        }
        pixmaps << StatusItemPixmap {straight.width(), straight.height(), pixels};
    }
    return pixmaps;
}

QIcon StatusItemArtwork::icon(const QList<QImage>& images)
{
    QIcon icon;
    for (const QImage& image : images)
        icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}
