#include "DesignSystem/SpringAnimation.h"

#include <cmath>

SpringAnimation::SpringAnimation(const Spring& spring, QObject* parent)
    : QVariantAnimation(parent)
    , m_spring(spring)
{
    setDuration(int(std::ceil(m_spring.settlingDuration() * 1000)));
}

QVariant SpringAnimation::interpolated(const QVariant& from, const QVariant& to, qreal progress) const
{
    // The animation's own clock runs linearly; the spring decides where that instant lies.
    const double seconds = progress * duration() / 1000.0;
    const double position = progress >= 1 ? 1.0 : m_spring.value(seconds);
    return QVariantAnimation::interpolated(from, to, position);
}
