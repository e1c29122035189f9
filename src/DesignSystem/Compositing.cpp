#include "DesignSystem/Compositing.h"

#include "DesignSystem/ViewLayers.h"

#include <QEvent>
#include <QHash>
#include <QWidget>

namespace {

size_t slot(Compositing::Source source)
{
    return source == Compositing::Source::press ? 0 : 1;
}

QHash<const QObject*, Compositing*>& registry()
{
    static QHash<const QObject*, Compositing*> compositings;
    return compositings;
}

} // namespace

Compositing* Compositing::of(QWidget* view)
{
    if (Compositing* existing = find(view))
        return existing;
    return new Compositing(view);
}

Compositing* Compositing::find(const QObject* view)
{
    return registry().value(view);
}

Compositing::Compositing(QWidget* view)
    : QObject(view)
    , m_view(view)
{
    registry().insert(view, this);
    view->installEventFilter(this);
    // Until now the view drew itself, inside its own rectangle.
    if (!view->isWindow())
        m_painted = view->parentWidget();
    m_paintedFootprint = reach();
    attachToParent();
}

Compositing::~Compositing()
{
    registry().remove(m_view);
    // The view is going: what it drew outside itself goes with it.
    if (m_painted)
        m_painted->update(m_paintedFootprint);
}

void Compositing::attachToParent()
{
    if (QWidget* parent = m_view->parentWidget(); parent && !m_view->isWindow())
        ViewLayers::of(parent)->childChanged();
}

void Compositing::setLook(Source source, const Look& look)
{
    Look& current = m_looks[slot(source)];
    if (current == look)
        return;
    const bool wasPresented = isPresented();
    current = look;
    if (wasPresented != isPresented())
        attachToParent();
    repaint();
}

Compositing::Look Compositing::look(Source source) const
{
    return m_looks[slot(source)];
}

bool Compositing::isPresented() const
{
    return std::any_of(m_looks.cbegin(), m_looks.cend(), [](const Look& look) { return look != Look {}; });
}

void Compositing::setShadow(CasterFunction caster, const QList<ShadowLayer>& layers)
{
    m_caster = std::move(caster);
    m_layers = layers;
    repaint();
}

void Compositing::shadowChanged()
{
    if (hasShadow())
        repaint();
}

qreal Compositing::opacity() const
{
    qreal opacity = 1;
    for (const Look& look : m_looks)
        opacity *= qBound(0.0, look.opacity, 1.0);
    return opacity;
}

QTransform Compositing::transform() const
{
    // Press feedback scales the view about its anchor first; the appear offset then moves the whole.
    const QRectF bounds = m_view->rect();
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

QTransform Compositing::placement() const
{
    return transform() * QTransform::fromTranslate(m_view->x(), m_view->y());
}

QRect Compositing::footprint() const
{
    // Every change that moves the drawing repaints, and so notes where it reaches.
    return m_painted == m_view->parentWidget() ? m_paintedFootprint : reach();
}

QRect Compositing::reach() const
{
    QRectF drawn = m_view->rect();
    if (hasShadow())
        drawn = ShadowPainter::extent(drawn | m_caster(drawn).shape.boundingRect(), m_layers);
    // A pixel more all round for the antialiased edges of a scaled drawing.
    return placement().mapRect(drawn).toAlignedRect().adjusted(-1, -1, 1, 1);
}

void Compositing::paintShadow(QPainter& painter)
{
    if (!hasShadow())
        return;
    const Caster caster = m_caster(m_view->rect());
    m_shadows.paint(painter, caster.shape, m_layers, caster.strength);
}

void Compositing::repaint()
{
    QWidget* parent = m_view->parentWidget();
    if (m_painted && m_painted != parent)
        m_painted->update(m_paintedFootprint);
    if (!parent || m_view->isWindow()) {
        m_painted = nullptr;
        return;
    }
    const QRect now = reach();
    parent->update(m_painted == parent ? (m_paintedFootprint | now) : now);
    m_painted = parent;
    m_paintedFootprint = now;
}

bool Compositing::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_view)
        return false;
    switch (event->type()) {
    case QEvent::ParentChange:
        attachToParent();
        repaint();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ZOrderChange:
        repaint();
        break;
    default:
        break;
    }
    return false;
}
