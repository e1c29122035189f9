#include "DesignSystem/EdgeFadeEffect.h"

#include <QPainter>

EdgeFadeEffect::EdgeFadeEffect(Qt::Orientation axis, QObject* parent)
    : QGraphicsEffect(parent)
    , m_axis(axis)
{
    setEnabled(false);
}

void EdgeFadeEffect::setLengths(qreal start, qreal end)
{
    start = qMax(start, 0.0);
    end = qMax(end, 0.0);
    if (start == m_start && end == m_end)
        return;
    m_start = start;
    m_end = end;
    // Without a fade the view draws as usual, with no offscreen pass.
    setEnabled(m_start > 0 || m_end > 0);
    update();
}

void EdgeFadeEffect::draw(QPainter* painter)
{
    QPoint offset;
    QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (pixmap.isNull())
        return;
    const QRectF bounds = sourceBoundingRect(Qt::LogicalCoordinates);
    const qreal length = m_axis == Qt::Vertical ? bounds.height() : bounds.width();
    if (length > 0) {
        // Clear at each faded end, full in between; the two fades share a view too short for both.
        const qreal total = qMax(length, m_start + m_end);
        QLinearGradient mask = m_axis == Qt::Vertical
            ? QLinearGradient(0, bounds.top(), 0, bounds.top() + total)
            : QLinearGradient(bounds.left(), 0, bounds.left() + total, 0);
        mask.setColorAt(0, m_start > 0 ? Qt::transparent : Qt::black);
        mask.setColorAt(m_start / total, Qt::black);
        mask.setColorAt(1 - m_end / total, Qt::black);
        mask.setColorAt(1, m_end > 0 ? Qt::transparent : Qt::black);

        QPainter masking(&pixmap);
        masking.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        masking.translate(-offset);
        masking.fillRect(bounds, mask);
    }
    painter->drawPixmap(offset, pixmap);
}
