#include "DesignSystem/CircleIconButton.h"

#include "DesignSystem/ContinuousShape.h"
#include "DesignSystem/FocusRing.h"
#include "DesignSystem/PressableButtonStyle.h"
#include "DesignSystem/SoftCardShadow.h"
#include "DesignSystem/Symbols.h"

#include <QPainter>

namespace {

constexpr float fillOpacity = 0.5f;

} // namespace

CircleIconButton::CircleIconButton(
    const QString& systemName, const QColor& tint, std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent)
    , m_systemName(systemName)
    , m_tint(tint)
{
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(sizeHint());
    if (action)
        connect(this, &QAbstractButton::clicked, this, std::move(action));
    const QRectF label = circleRect();
    SoftCardShadow::apply(this, [label](const QRectF&) {
        return Compositing::Caster {ContinuousShape::circle(label), fillOpacity};
    });
    PressableButtonStyle::apply(this, 0.96, label.center());
}

void CircleIconButton::setTint(const QColor& tint)
{
    if (m_tint == tint)
        return;
    m_tint = tint;
    update();
}

QSize CircleIconButton::sizeHint() const
{
    return QSize(hitSize, hitSize);
}

void CircleIconButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF label = circleRect();
    painter.fillPath(ContinuousShape::circle(label), QColor::fromRgbF(1, 1, 1, fillOpacity));
    painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.6f), 1));
    painter.drawEllipse(label.adjusted(0.5, 0.5, -0.5, -0.5));
    Symbols::draw(painter, label, m_systemName, 14, m_tint);
    FocusRing::paint(painter, *this, label, circleSize / 2.0);
}
