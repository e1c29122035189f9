#include "Features/Settings/ValueSpring.h"

#include "DesignSystem/SpringAnimation.h"
#include "DesignSystem/ValueControl.h"

ValueSpring::ValueSpring(ValueControl& control)
    : QObject(&control)
    , m_control(control)
    , m_animation(new SpringAnimation(Spring(0.5, 0.85), this))
{
    connect(m_animation, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& value) { m_control.setValue(value.toDouble()); });
}

void ValueSpring::show(double value, bool animated)
{
    m_animation->stop();
    if (!animated || !m_control.isVisible()) {
        m_control.setValue(value);
        return;
    }
    m_animation->setStartValue(m_control.value());
    m_animation->setEndValue(value);
    m_animation->start();
}

bool ValueSpring::isMoving() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}
