#include "App/StatusItem/StatusItemArtwork.h"

#include "App/StatusItem/ScoreOutlines.h"

#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtEndian>

using namespace Qt::Literals::StringLiterals;

namespace {

const QColor inkColor(244, 244, 244);
const QColor haloColor(0, 0, 0, 170);
constexpr int haloWidth = 1;
constexpr qreal minimumCondense = 0.5;

bool isBlank(QChar character)
{
    return character == u' ' || (character >= u'\t' && character <= u'\r');
}

// The end of one side of a score that starts at `from`: a run of ASCII digits, or the hyphen of a side
// without a score yet; `from` itself when neither starts there.
qsizetype sideEnd(QStringView text, qsizetype from)
{
    if (from < text.size() && text[from] == u'-')
        return from + 1;
    qsizetype end = from;
    while (end < text.size() && text[end] >= u'0' && text[end] <= u'9')
        ++end;
    return end;
}

} // namespace

const QList<int>& StatusItemArtwork::sizes()
{
    static const QList<int> sizes {16, 22, 24, 32, 48, 64};
    return sizes;
}

std::optional<StatusItemArtwork::Score> StatusItemArtwork::score(const QString& title)
{
    // Text that is not valid UTF-16 holds no score.
    if (!QStringView(title).isValidUtf16())
        return std::nullopt;
    // The first two sides joined by an en dash that stand alone between blanks or the title's ends.
    for (qsizetype start = 0; start < title.size(); ++start) {
        if (start > 0 && !isBlank(title[start - 1]))
            continue;
        const qsizetype homeEnd = sideEnd(title, start);
        if (homeEnd == start || homeEnd == title.size() || title[homeEnd] != u'\u2013')
            continue;
        const qsizetype awayEnd = sideEnd(title, homeEnd + 1);
        if (awayEnd == homeEnd + 1 || (awayEnd < title.size() && !isBlank(title[awayEnd])))
            continue;
        return Score {title.sliced(start, homeEnd - start), title.sliced(homeEnd + 1, awayEnd - homeEnd - 1)};
    }
    return std::nullopt;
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
    QList<QImage> images;
    for (int size : sizes()) {
        // Through Qt's image plugin, which loads the SVG renderer only when a symbol is drawn.
        QImageReader reader(symbolFile);
        // Leave room for the halo at the edges.
        reader.setScaledSize(QSize(size - 2 * haloWidth, size - 2 * haloWidth));
        const QImage symbol = reader.read();
        if (symbol.isNull())
            return {};
        QImage ink(size, size, QImage::Format_ARGB32_Premultiplied);
        ink.fill(Qt::transparent);
        QPainter painter(&ink);
        painter.drawImage(haloWidth, haloWidth, symbol);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(ink.rect(), inkColor);
        painter.end();
        images << withHalo(ink);
    }
    return images;
}

QList<QImage> StatusItemArtwork::scoreImages(const Score& score)
{
    QList<QImage> images;
    for (int size : sizes())
        images << scoreImage(size, score);
    return images;
}

QImage StatusItemArtwork::scoreImage(int size, const Score& score)
{
    // Outlines at a large size, scaled to the square, so every size has the same shape. Each character
    // takes a cell as wide as the widest digit, so the score does not shift as it changes.
    const QRectF zero = ScoreOutlines::of(u'0').boundingRect();
    qreal cellWidth = 0;
    for (char16_t digit = u'0'; digit <= u'9'; ++digit)
        cellWidth = qMax(cellWidth, ScoreOutlines::of(QChar(digit)).boundingRect().width());

    // In digit heights: the cells' widths at full width, and the spaces between cells, around the bar
    // and of the bar itself, which keep their width while the digits narrow.
    constexpr qreal innerGap = 0.08;
    constexpr qreal barGap = 0.1;
    constexpr qreal barWidth = 0.3;
    constexpr qreal barThickness = 0.14;
    const qsizetype cells = score.home.size() + score.away.size();
    const qreal cellsWidth = cells * cellWidth / zero.height();
    const qreal spacesWidth = (cells - 2) * innerGap + 2 * barGap + barWidth;

    // The digits narrow to make room, down to half their width; past that the whole score shrinks.
    const qreal usable = size - 2 * haloWidth - 1;
    qreal height = size * digitShare;
    qreal condense = qMin(1.0, (usable / height - spacesWidth) / cellsWidth);
    if (condense < minimumCondense) {
        condense = minimumCondense;
        height = usable / (cellsWidth * condense + spacesWidth);
    }
    const qreal scale = height / zero.height();
    const qreal cell = cellWidth * scale * condense;
    const qreal top = qRound((size - height) / 2);
    const qreal width = (cellsWidth * condense + spacesWidth) * height;

    QImage ink(size, size, QImage::Format_ARGB32_Premultiplied);
    ink.fill(Qt::transparent);
    QPainter painter(&ink);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(inkColor);
    qreal x = (size - width) / 2;
    const auto drawScore = [&](const QString& text) {
        for (QChar c : text) {
            const QPainterPath& path = ScoreOutlines::of(c);
            QTransform transform;
            transform.translate(x + (cell - path.boundingRect().width() * scale * condense) / 2, top);
            transform.scale(scale * condense, scale);
            transform.translate(-path.boundingRect().left(), -zero.top());
            painter.drawPath(transform.map(path));
            x += cell + innerGap * height;
        }
        x -= innerGap * height;
    };
    drawScore(score.home);
    x += barGap * height;
    painter.drawRect(
        QRectF(x, top + height * (1 - barThickness) / 2, barWidth * height, barThickness * height));
    x += (barWidth + barGap) * height;
    drawScore(score.away);
    painter.end();
    return withHalo(ink);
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
