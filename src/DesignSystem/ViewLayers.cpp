#include "DesignSystem/ViewLayers.h"

#include "DesignSystem/Compositing.h"

#include <QCoreApplication>
#include <QHash>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace {

QHash<const QObject*, ViewLayers*>& registry()
{
    static QHash<const QObject*, ViewLayers*> layers;
    return layers;
}

} // namespace

// Holds back the own painting of every child of a presenting view, and of everything inside it, except
// while that view draws the child itself. It listens to the whole application only while some view is
// presenting.
class ViewLayers::Deferral : public QObject {
public:
    static void presentingChanged(bool presenting)
    {
        static Deferral deferral;
        static int presentingViews = 0;
        presentingViews += presenting ? 1 : -1;
        if (presenting && presentingViews == 1)
            QCoreApplication::instance()->installEventFilter(&deferral);
        else if (!presenting && presentingViews == 0 && QCoreApplication::instance())
            QCoreApplication::instance()->removeEventFilter(&deferral);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        for (const auto* view = static_cast<const QWidget*>(watched); view && !view->isWindow();
             view = view->parentWidget()) {
            const ViewLayers* parent = registry().value(view->parentWidget());
            if (parent && parent->m_presenting && parent->m_rendering != view)
                return true;
        }
        return false;
    }
};

ViewLayers* ViewLayers::of(QWidget* view)
{
    if (ViewLayers* existing = registry().value(view))
        return existing;
    return new ViewLayers(view);
}

ViewLayers::ViewLayers(QWidget* view)
    : QObject(view)
    , m_view(view)
{
    registry().insert(view, this);
    view->installEventFilter(this);
}

ViewLayers::~ViewLayers()
{
    registry().remove(m_view);
    setPresenting(false);
}

void ViewLayers::setSurface(SurfacePainter surface)
{
    m_surface = std::move(surface);
    m_view->update();
}

void ViewLayers::childChanged()
{
    bool presenting = false;
    for (QObject* child : m_view->children()) {
        const Compositing* compositing = Compositing::find(child);
        presenting = presenting || (compositing && compositing->isPresented());
    }
    setPresenting(presenting);
}

void ViewLayers::setPresenting(bool presenting)
{
    if (m_presenting == presenting)
        return;
    m_presenting = presenting;
    Deferral::presentingChanged(presenting);
}

bool ViewLayers::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_view)
        return false;
    if (event->type() == QEvent::Paint)
        return paint(static_cast<QPaintEvent*>(event));
    if (event->type() == QEvent::ChildRemoved)
        childChanged();
    return false;
}

bool ViewLayers::paint(QPaintEvent* event)
{
    // The view's own paintEvent, reached through the event sent below.
    if (m_forwarding)
        return false;
    if (m_surface) {
        QPainter painter(m_view);
        m_surface(painter);
    }
    if (!hasChildLayers(event->region()))
        return false;
    // The children's layers lie over whatever the view paints itself, so that paints first.
    m_forwarding = true;
    QCoreApplication::sendEvent(m_view, event);
    m_forwarding = false;
    QPainter painter(m_view);
    paintChildren(painter, event->region());
    return true;
}

bool ViewLayers::hasChildLayers(const QRegion& region) const
{
    if (m_presenting)
        return true;
    const QObjectList& children = m_view->children();
    return std::any_of(children.cbegin(), children.cend(), [&region](const QObject* child) {
        const Compositing* compositing = Compositing::find(child);
        return compositing && compositing->hasShadow() && region.intersects(compositing->footprint());
    });
}

void ViewLayers::paintChildren(QPainter& painter, const QRegion& region)
{
    for (QObject* object : m_view->children()) {
        if (!object->isWidgetType())
            continue;
        auto* child = static_cast<QWidget*>(object);
        if (child->isWindow() || !child->isVisibleTo(m_view))
            continue;
        Compositing* compositing = Compositing::find(child);
        const bool shadowed = compositing && compositing->hasShadow();
        if (!shadowed && !m_presenting)
            continue;
        // A child faded out altogether shows nothing: not even its shadow is made before it shows.
        if (compositing && compositing->opacity() <= 0)
            continue;
        const QRect footprint = compositing ? compositing->footprint() : child->geometry();
        if (!region.intersects(footprint))
            continue;
        const QTransform placement
            = compositing ? compositing->placement() : QTransform::fromTranslate(child->x(), child->y());
        painter.save();
        painter.setTransform(placement, true);
        painter.setOpacity(painter.opacity() * (compositing ? compositing->opacity() : 1.0));
        if (shadowed)
            compositing->paintShadow(painter);
        if (m_presenting)
            render(painter, child, placement.inverted().mapRect(QRectF(region.boundingRect())));
        painter.restore();
        // A change inside a drawn child repaints where the child is, not where it is drawn: when part of
        // a visible child repaints, all of it is drawn again.
        if (compositing && compositing->isPresented() && compositing->opacity() > 0
            && region.intersects(child->geometry())) {
            const QRegion drawn = QRegion(footprint) & m_view->visibleRegion();
            if (!(drawn - region).isEmpty())
                m_view->update(drawn);
        }
    }
}

void ViewLayers::render(QPainter& painter, QWidget* child, const QRectF& area)
{
    // Only the part of the child that lands in the region being painted.
    const QRegion source = QRegion(area.toAlignedRect().adjusted(-1, -1, 1, 1)) & child->rect();
    if (source.isEmpty())
        return;
    m_rendering = child;
    child->render(&painter, source.boundingRect().topLeft(), source, QWidget::DrawChildren);
    m_rendering = nullptr;
}
