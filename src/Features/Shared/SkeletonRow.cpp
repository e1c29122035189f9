#include "Features/Shared/SkeletonRow.h"

#include "Core/Theme/Metrics.h"
#include "DesignSystem/ContinuousShape.h"
#include "DesignSystem/Pulse.h"

#include <QPainter>

SkeletonRow::SkeletonRow(QWidget* parent)
    : QWidget(parent)
    , m_shimmer(new Pulse(this, 900, Pulse::OnShow::restart))
{
    setFixedHeight(rowHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

qreal SkeletonRow::currentOpacity() const
{
    return 0.85 + (0.5 - 0.85) * m_shimmer->level();
}

void SkeletonRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(currentOpacity());
    const QRectF bounds = rect();
    painter.fillPath(
        ContinuousShape::roundedRect(bounds, Metrics::cardRadius), QColor::fromRgbF(1, 1, 1, 0.4f));
    painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.5f), 1));
    painter.drawPath(
        ContinuousShape::roundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), Metrics::cardRadius - 0.5));
}
