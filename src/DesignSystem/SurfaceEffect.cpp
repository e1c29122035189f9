#include "DesignSystem/SurfaceEffect.h"

#include <QLoggingCategory>
#include <QPainter>
#include <QWidget>

namespace {

Q_LOGGING_CATEGORY(lcSurface, "brantolle.surface")

size_t slot(SurfaceEffect::Source source)
{
    return source == SurfaceEffect::Source::press ? 0 : 1;
}

} // namespace

SurfaceEffect* SurfaceEffect::of(QWidget* view)
{
    if (auto* existing = qobject_cast<SurfaceEffect*>(view->graphicsEffect()))
        return existing;
    if (view->graphicsEffect())
        qCWarning(lcSurface, "Replacing another graphics effect of a view with its surface effect.");
    auto* effect = new SurfaceEffect;
    view->setGraphicsEffect(effect);
    return effect;
}

void SurfaceEffect::setLook(Source source, const Look& look)
{
    Look& current = m_looks[slot(source)];
    if (current == look)
        return;
    current = look;
    updateBoundingRect();
    update();
}

SurfaceEffect::Look SurfaceEffect::look(Source source) const
{
    return m_looks[slot(source)];
}

void SurfaceEffect::setShadow(CasterFunction caster, const QList<ShadowLayer>& layers)
{
    m_caster = std::move(caster);
    m_layers = layers;
    updateBoundingRect();
    update();
}

qreal SurfaceEffect::combinedOpacity() const
{
    qreal opacity = 1;
    for (const Look& look : m_looks)
        opacity *= qBound(0.0, look.opacity, 1.0);
    return opacity;
}

QTransform SurfaceEffect::transform(const QRectF& bounds) const
{
    // Press feedback scales the view about its anchor first; the appear offset then moves the whole.
    QTransform transform;
    for (const Look& look : m_looks) {
        const QPointF anchor = look.anchor.value_or(bounds.center());
        QTransform step;
        step.translate(look.offset.x() + anchor.x(), look.offset.y() + anchor.y());
        step.scale(look.scale, look.scale);
        step.translate(-anchor.x(), -anchor.y());
        transform = transform * step;
    }
    return transform;
}

QRectF SurfaceEffect::boundingRectFor(const QRectF& rect) const
{
    // Qt keeps this rectangle until told otherwise, so it covers a shadow anywhere over the view
    // (a slider's knob moves without saying so).
    QRectF drawn = rect;
    if (hasShadow())
        drawn = ShadowPainter::extent(rect | m_caster(rect).shape.boundingRect(), m_layers);
    return transform(rect).mapRect(drawn);
}

void SurfaceEffect::draw(QPainter* painter)
{
    const qreal opacity = combinedOpacity();
    if (opacity <= 0)
        return;
    // Always through the source's pixmap: drawing the source directly breaks when effects nest
    // (a card inside a fading scroll view), and the pixmap is cached until the view changes.
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (pixmap.isNull())
        return;
    const QRectF bounds = sourceBoundingRect(Qt::LogicalCoordinates);

    painter->save();
    painter->setTransform(transform(bounds), true);
    painter->setOpacity(painter->opacity() * opacity);
    if (hasShadow()) {
        const Caster caster = m_caster(bounds);
        m_shadows.paint(*painter, caster.shape, m_layers, caster.strength);
    }
    painter->drawPixmap(offset, pixmap);
    painter->restore();
}
