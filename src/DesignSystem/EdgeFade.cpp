#include "DesignSystem/EdgeFade.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace {

// The pixels a painter has drawn so far, read from the image or pixmap it draws into; none from other
// devices, which are then left unfaded.
QImage drawnPixels(QPaintDevice* device, const QRect& pixels)
{
    switch (device->devType()) {
    case QInternal::Image:
        return static_cast<QImage*>(device)->copy(pixels).convertToFormat(
            QImage::Format_ARGB32_Premultiplied);
    case QInternal::Pixmap:
        return static_cast<QPixmap*>(device)->copy(pixels).toImage().convertToFormat(
            QImage::Format_ARGB32_Premultiplied);
    default:
        return {};
    }
}

// A premultiplied pixel at a share of its strength, the share in 0...255.
QRgb weighted(QRgb pixel, int share)
{
    const auto part = [share](int channel) { return (channel * share + 127) / 255; };
    return qRgba(part(qRed(pixel)), part(qGreen(pixel)), part(qBlue(pixel)), part(qAlpha(pixel)));
}

QRect deviceBounds(const QPaintDevice* device)
{
    return QRect(0, 0, device->width(), device->height());
}

} // namespace

EdgeFade::EdgeFade(Qt::Orientation axis, QWidget* viewport)
    : QWidget(viewport)
    , m_axis(axis)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(viewport->rect());
    viewport->installEventFilter(this);
    setVisible(false);
}

void EdgeFade::setLengths(qreal start, qreal end)
{
    start = qMax(start, 0.0);
    end = qMax(end, 0.0);
    if (start == m_start && end == m_end)
        return;
    QRegion changed;
    for (const QRect& band : bands())
        changed += band;
    m_start = start;
    m_end = end;
    for (const QRect& band : bands())
        changed += band;
    // Without a fade the content draws as usual, with nothing laid over it.
    setVisible(isFading());
    parentWidget()->update(changed);
}

QList<QRect> EdgeFade::bands() const
{
    const bool vertical = m_axis == Qt::Vertical;
    const qreal length = vertical ? height() : width();
    const qreal total = qMax(length, m_start + m_end);
    QList<QRect> bands;
    const auto add = [&](qreal from, qreal to) {
        from = qMax(from, 0.0);
        to = qMin(to, length);
        if (to <= from)
            return;
        const int first = int(std::floor(from));
        const int last = int(std::ceil(to));
        bands.append(
            vertical ? QRect(0, first, width(), last - first) : QRect(first, 0, last - first, height()));
    };
    if (m_start > 0)
        add(0, m_start);
    if (m_end > 0)
        add(total - m_end, total);
    return bands;
}

QLinearGradient EdgeFade::mask(const QTransform& toDevice) const
{
    // The two fades share a view too short for both.
    const bool vertical = m_axis == Qt::Vertical;
    const qreal total = qMax(qreal(vertical ? height() : width()), m_start + m_end);
    const QPointF from = toDevice.map(QPointF(0, 0));
    const QPointF to = toDevice.map(vertical ? QPointF(0, total) : QPointF(total, 0));
    QLinearGradient gradient(from, to);
    const QColor shown(Qt::black);
    const QColor hidden(Qt::transparent);
    gradient.setColorAt(0, m_start > 0 ? hidden : shown);
    gradient.setColorAt(m_start / total, shown);
    gradient.setColorAt(1 - m_end / total, shown);
    gradient.setColorAt(1, m_end > 0 ? hidden : shown);
    return gradient;
}

bool EdgeFade::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        else if (event->type() == QEvent::Paint && isFading())
            noteBackdrop(static_cast<QPaintEvent*>(event)->region());
    }
    return QWidget::eventFilter(watched, event);
}

void EdgeFade::noteBackdrop(const QRegion& region)
{
    m_backdrops.clear();
    // The viewport paints before the content: what its painter finds drawn now lies behind the content.
    QPainter painter(parentWidget());
    QPaintDevice* device = painter.paintEngine()->paintDevice();
    const QTransform toDevice = painter.deviceTransform();
    const QLinearGradient contentShows = mask(toDevice);
    for (const QRect& band : bands()) {
        const QRect area = (region & band).boundingRect();
        if (area.isEmpty())
            continue;
        const QRect pixels = toDevice.mapRect(QRectF(area)).toAlignedRect() & deviceBounds(device);
        QImage behind = drawnPixels(device, pixels);
        QImage content(pixels.size(), QImage::Format_Alpha8);
        if (behind.isNull() || content.isNull())
            continue;
        content.fill(0);
        QPainter weighing(&content);
        weighing.translate(-pixels.topLeft());
        weighing.fillRect(pixels, contentShows);
        weighing.end();
        // What lies behind shows exactly where the content does not.
        for (int y = 0; y < pixels.height(); ++y) {
            const uchar* shown = content.constScanLine(y);
            auto* line = reinterpret_cast<QRgb*>(behind.scanLine(y));
            for (int x = 0; x < pixels.width(); ++x)
                line[x] = weighted(line[x], 255 - shown[x]);
        }
        m_backdrops.append({pixels, content, behind});
    }
}

void EdgeFade::paintEvent(QPaintEvent*)
{
    if (m_backdrops.isEmpty())
        return;
    // Each end becomes content × mask + what lay behind × (1 − mask), as the content masked and drawn
    // over what lay behind would be.
    QPainter painter(this);
    painter.setWorldTransform(painter.deviceTransform().inverted());
    for (const Backdrop& backdrop : std::exchange(m_backdrops, {})) {
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.drawImage(backdrop.pixels.topLeft(), backdrop.content);
        painter.setCompositionMode(QPainter::CompositionMode_Plus);
        painter.drawImage(backdrop.pixels.topLeft(), backdrop.behind);
    }
}
