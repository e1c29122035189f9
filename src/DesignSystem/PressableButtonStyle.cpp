#include "DesignSystem/PressableButtonStyle.h"

#include "DesignSystem/Compositing.h"
#include "DesignSystem/SpringAnimation.h"

#include <QAbstractButton>

PressableButtonStyle* PressableButtonStyle::apply(
    QAbstractButton* button, qreal pressedScale, std::optional<QPointF> anchor)
{
    auto* style = new PressableButtonStyle(button, pressedScale);
    connect(style, &PressableButtonStyle::changed, button, [style, button, anchor] {
        Compositing::of(button)->setLook(
            Compositing::Source::press, {style->scale(), style->opacity(), QPointF(), anchor});
    });
    return style;
}

PressableButtonStyle::PressableButtonStyle(QAbstractButton* button, qreal pressedScale)
    : QObject(button)
    , m_pressedScale(pressedScale)
    , m_animation(new SpringAnimation(Spring(0.3, 1.0), this))
{
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_progress = value.toReal();
        emit changed();
    });
    connect(button, &QAbstractButton::pressed, this, [this] { springTo(1); });
    connect(button, &QAbstractButton::released, this, [this] { springTo(0); });
}

void PressableButtonStyle::springTo(qreal target)
{
    // A new press or release starts from wherever the label is now.
    m_animation->stop();
    m_animation->setStartValue(m_progress);
    m_animation->setEndValue(target);
    m_animation->start();
}
