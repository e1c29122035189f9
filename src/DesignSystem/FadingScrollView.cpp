#include "DesignSystem/FadingScrollView.h"

#include "DesignSystem/Easing.h"
#include "DesignSystem/EdgeFade.h"
#include "DesignSystem/FocusRing.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QScrollBar>
#include <QVariantAnimation>
#include <QWheelEvent>

namespace {

QVariantAnimation* fadeAnimation(QObject* parent)
{
    auto* animation = new QVariantAnimation(parent);
    animation->setDuration(150);
    animation->setEasingCurve(Easing::easeOut());
    animation->setStartValue(0.0);
    animation->setEndValue(0.0);
    return animation;
}

} // namespace

FadingScrollView::FadingScrollView(Qt::Orientation axis, qreal fade, QWidget* parent)
    : QScrollArea(parent)
    , m_axis(axis)
    , m_fade(fade)
    , m_mask(new EdgeFade(axis, viewport()))
    , m_startFade(fadeAnimation(this))
    , m_endFade(fadeAnimation(this))
    , m_scroll(new QVariantAnimation(this))
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    // Tab stops at the controls inside, and the view follows them; it is no stop of its own. A focus
    // the keyboard did not move (a window taking it on activation, say) leaves the scroll position alone.
    setFocusPolicy(Qt::NoFocus);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && widget() && widget()->isAncestorOf(now) && FocusRing::isShown(*now))
            ensureWidgetVisible(now, int(m_fade), int(m_fade));
    });
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);

    const auto applyFades = [this] { m_mask->setLengths(startFade(), endFade()); };
    connect(m_startFade, &QVariantAnimation::valueChanged, this, applyFades);
    connect(m_endFade, &QVariantAnimation::valueChanged, this, applyFades);

    m_scroll->setEasingCurve(Easing::easeInOut());
    connect(m_scroll, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& value) { setOffset(value.toInt()); });

    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        connect(bar, &QScrollBar::valueChanged, this, &FadingScrollView::trackEdges);
        connect(bar, &QScrollBar::rangeChanged, this, &FadingScrollView::trackEdges);
    }
}

void FadingScrollView::setContent(QWidget* content)
{
    setWidget(content);
    // The fades lie over the content.
    m_mask->raise();
    // The scroll area paints its content opaque by default; the glass behind must show through.
    content->setAutoFillBackground(false);
    content->installEventFilter(this);
    fitContent();
}

qreal FadingScrollView::startFade() const
{
    return m_startFade->currentValue().toReal();
}

qreal FadingScrollView::endFade() const
{
    return m_endFade->currentValue().toReal();
}

QScrollBar* FadingScrollView::axisBar() const
{
    return m_axis == Qt::Vertical ? verticalScrollBar() : horizontalScrollBar();
}

int FadingScrollView::offset() const
{
    return axisBar()->value();
}

void FadingScrollView::setOffset(int offset)
{
    axisBar()->setValue(offset);
}

void FadingScrollView::scrollToCenter(const QWidget* child, int durationMilliseconds)
{
    QWidget* content = widget();
    if (!content || !child || !content->isAncestorOf(child))
        return;
    const QPoint centre = child->mapTo(content, child->rect().center());
    const int target = m_axis == Qt::Vertical ? centre.y() - viewport()->height() / 2
                                              : centre.x() - viewport()->width() / 2;
    const int clamped = qBound(axisBar()->minimum(), target, axisBar()->maximum());
    m_scroll->stop();
    if (durationMilliseconds <= 0) {
        setOffset(clamped);
        return;
    }
    m_scroll->setDuration(durationMilliseconds);
    m_scroll->setStartValue(offset());
    m_scroll->setEndValue(clamped);
    m_scroll->start();
}

bool FadingScrollView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        fitContent();
    return QScrollArea::eventFilter(watched, event);
}

void FadingScrollView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    fitContent();
}

// A mouse wheel turns along the view's axis, also in a horizontal strip.
void FadingScrollView::wheelEvent(QWheelEvent* event)
{
    const QPoint angle = event->angleDelta();
    if (m_axis == Qt::Horizontal && qAbs(angle.y()) > qAbs(angle.x())) {
        QWheelEvent turned(event->position(), event->globalPosition(), QPoint(event->pixelDelta().y(), 0),
            QPoint(angle.y(), 0), event->buttons(), event->modifiers(), event->phase(), event->inverted());
        QScrollArea::wheelEvent(&turned);
        event->setAccepted(turned.isAccepted());
        return;
    }
    QScrollArea::wheelEvent(event);
}

void FadingScrollView::fitContent()
{
    QWidget* content = widget();
    if (!content)
        return;
    // A layout that posted a request while its widget was hidden is never activated by it, and then
    // posts no further requests and keeps stale size hints: activating it here re-arms both, so every
    // later change of the content reaches this view, before and after the panel shows.
    if (QLayout* layout = content->layout())
        layout->activate();
    const QSize available = viewport()->size();
    QSize size;
    if (m_axis == Qt::Vertical) {
        const int width = available.width();
        const int forWidth = content->hasHeightForWidth() ? content->heightForWidth(width) : -1;
        const int natural = forWidth >= 0 ? forWidth : content->sizeHint().height();
        size = QSize(width, qMax(natural, content->minimumSizeHint().height()));
    } else {
        const int height = available.height();
        size = QSize(qMax(content->sizeHint().width(), content->minimumSizeHint().width()), height);
    }
    if (content->size() != size)
        content->resize(size);
    trackEdges();
}

void FadingScrollView::trackEdges()
{
    const QWidget* content = widget();
    const bool vertical = m_axis == Qt::Vertical;
    const qreal container = vertical ? viewport()->height() : viewport()->width();
    const qreal length = content ? (vertical ? content->height() : content->width()) : 0;
    // Qt's scroll areas have no content insets of their own.
    const ScrollEdges edges = ScrollEdges::track(offset(), container, length, 0, 0);
    if (edges == m_edges)
        return;
    const ScrollEdges previous = m_edges;
    m_edges = edges;
    if (edges.atStart != previous.atStart)
        animateFade(m_startFade, edges.atStart);
    if (edges.atEnd != previous.atEnd)
        animateFade(m_endFade, edges.atEnd);
    emit edgesChanged(edges);
}

void FadingScrollView::animateFade(QVariantAnimation* animation, bool reached)
{
    const qreal from = animation->currentValue().toReal();
    animation->stop();
    animation->setStartValue(from);
    animation->setEndValue(reached ? 0.0 : m_fade);
    animation->start();
}
