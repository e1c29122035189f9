#include "DesignSystem/PressableButton.h"

#include "DesignSystem/ContinuousShape.h"
#include "DesignSystem/FocusRing.h"
#include "DesignSystem/GlassCard.h"
#include "DesignSystem/PressableButtonStyle.h"

#include <QPainter>

PressableButton::PressableButton(qreal pressedScale, QWidget* parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::TabFocus);
    PressableButtonStyle::apply(this, pressedScale);
}

void PressableButton::setFocusRingRadius(qreal radius)
{
    m_focusRingRadius = radius;
    update();
}

qreal PressableButton::focusRingRadius() const
{
    const auto* card = findChild<GlassCard*>(QString(), Qt::FindDirectChildrenOnly);
    return card ? card->radius() : m_focusRingRadius;
}

QColor PressableButton::fillColor() const
{
    return {};
}

// The children are the label; the fill or a glass card given to the button paints under them, the
// ring over it.
void PressableButton::paintEvent(QPaintEvent*)
{
    const QColor fill = fillColor();
    if (!fill.isValid() && !FocusRing::isShown(*this))
        return;
    QPainter painter(this);
    if (fill.isValid()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(ContinuousShape::roundedRect(QRectF(rect()), focusRingRadius()), fill);
    }
    FocusRing::paint(painter, *this, rect(), focusRingRadius());
}
