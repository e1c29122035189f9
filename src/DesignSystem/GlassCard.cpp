#include "DesignSystem/GlassCard.h"

#include "Core/Theme/Color.h"
#include "DesignSystem/ContinuousShape.h"
#include "DesignSystem/SoftCardShadow.h"
#include "DesignSystem/ViewEnvironment.h"
#include "DesignSystem/ViewLayers.h"

#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <algorithm>

GlassCard* GlassCard::apply(QWidget* view, qreal radius, qreal padding, double opacity, bool highlighted)
{
    const int margin = qRound(padding);
    view->setContentsMargins(margin, margin, margin, margin);
    return new GlassCard(view, radius, opacity, highlighted);
}

QBoxLayout* GlassCard::stack(QWidget* view, QBoxLayout::Direction direction, int spacing)
{
    auto* layout = new QBoxLayout(direction, view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

GlassCard::GlassCard(QWidget* view, qreal radius, double opacity, bool highlighted)
    : QObject(view)
    , m_view(view)
    , m_radius(radius)
    , m_opacity(opacity)
    , m_highlighted(highlighted)
{
    // The card lies under whatever the view paints itself and under its children.
    ViewLayers::of(view)->setSurface([card = QPointer<GlassCard>(this)](QPainter& painter) {
        if (card)
            card->paint(painter);
    });
    // A translucent card casts a shadow as faint as its fill.
    SoftCardShadow::apply(view, [card = QPointer<GlassCard>(this)](const QRectF& bounds) {
        if (!card)
            return Compositing::Caster {};
        return Compositing::Caster {
            ContinuousShape::roundedRect(bounds, card->m_radius), card->currentFill()};
    });
}

double GlassCard::fill(double surface, double opacity, bool highlighted)
{
    double fill = std::min(opacity * (surface * 0.95 + 0.5), 0.96);
    if (highlighted)
        fill = std::min(fill + 0.2, 0.97);
    return fill;
}

double GlassCard::currentFill() const
{
    return fill(ViewEnvironment::glassSurface(m_view), m_opacity, m_highlighted);
}

void GlassCard::setOpacity(double opacity)
{
    if (m_opacity == opacity)
        return;
    m_opacity = opacity;
    m_view->update();
    Compositing::of(m_view)->shadowChanged();
}

void GlassCard::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    m_view->update();
    Compositing::of(m_view)->shadowChanged();
}

void GlassCard::paint(QPainter& painter) const
{
    const double cardFill = currentFill();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = m_view->rect();
    painter.fillPath(
        ContinuousShape::roundedRect(bounds, m_radius), QColor::fromRgbF(1, 1, 1, float(cardFill)));

    // A 1-point line inside the edge.
    QLinearGradient border(bounds.topLeft(), bounds.bottomLeft());
    border.setColorAt(0, Color::cardStrokeTop());
    border.setColorAt(1, Color::cardStrokeBottom());
    painter.setPen(QPen(QBrush(border), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(ContinuousShape::roundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), m_radius - 0.5));
}
