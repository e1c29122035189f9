#include "DesignSystem/IconTile.h"

#include "DesignSystem/Compositing.h"
#include "DesignSystem/ContinuousShape.h"
#include "DesignSystem/Symbols.h"

#include <QPainter>

namespace {

// The colour's own gentle vertical shading: a little lighter at the top.
QLinearGradient standardGradient(const QColor& colour, const QRectF& bounds)
{
    const QColor top = QColor::fromRgbF(colour.redF() * 0.85f + 0.15f, colour.greenF() * 0.85f + 0.15f,
        colour.blueF() * 0.85f + 0.15f, colour.alphaF());
    QLinearGradient gradient(bounds.topLeft(), bounds.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, colour);
    return gradient;
}

} // namespace

IconTile::IconTile(const QString& systemName, const QColor& tint, qreal size, QWidget* parent)
    : QWidget(parent)
    , m_systemName(systemName)
    , m_tint(tint)
    , m_size(qMax(size, 0.0))
{
    setFixedSize(sizeHint());
    castShadow();
}

void IconTile::setTint(const QColor& tint)
{
    if (m_tint == tint)
        return;
    m_tint = tint;
    castShadow();
    update();
}

void IconTile::castShadow()
{
    const QColor shadow = QColor::fromRgbF(m_tint.redF(), m_tint.greenF(), m_tint.blueF(), 0.3f);
    Compositing::of(this)->setShadow(
        [radius = cornerRadius(m_size)](const QRectF& bounds) {
            return Compositing::Caster {ContinuousShape::roundedRect(bounds, radius), 1};
        },
        {{shadow, 4, QPointF(0, 2)}});
}

QSize IconTile::sizeHint() const
{
    return QSize(qRound(m_size), qRound(m_size));
}

void IconTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    const qreal radius = cornerRadius(m_size);
    painter.fillPath(ContinuousShape::roundedRect(bounds, radius), standardGradient(m_tint, bounds));
    painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.25f), 0.5));
    painter.drawPath(ContinuousShape::roundedRect(bounds.adjusted(0.25, 0.25, -0.25, -0.25), radius - 0.25));
    Symbols::draw(painter, bounds, m_systemName, symbolSize(m_size), Qt::white);
}
