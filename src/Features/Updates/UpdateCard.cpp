#include "Features/Updates/UpdateCard.h"

#include "DesignSystem/Compositing.h"
#include "DesignSystem/ContinuousShape.h"

#include <QPainter>

UpdateCard::UpdateCard(const Look& look, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
{
    const qreal radius = look.radius;
    Compositing::of(this)->setShadow(
        [radius](const QRectF& bounds) {
            return Compositing::Caster {ContinuousShape::roundedRect(bounds, radius), 1};
        },
        {look.shadow});
}

void UpdateCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(ContinuousShape::roundedRect(rect(), m_look.radius), m_look.fill);
    // Inside the shape: the stroke's centre runs half a point in from the edge.
    painter.setPen(QPen(m_look.border, 1));
    painter.drawPath(
        ContinuousShape::roundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_look.radius - 0.5));
}
