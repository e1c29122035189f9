#pragma once

#include "DesignSystem/Spring.h"

#include <QVariantAnimation>

// A QVariantAnimation that moves from its start to its end value along a spring (it may overshoot the
// end for a damping fraction below 1). Its duration is the spring's settling time.
class SpringAnimation : public QVariantAnimation {
    Q_OBJECT

public:
    explicit SpringAnimation(const Spring& spring, QObject* parent = nullptr);

    const Spring& spring() const { return m_spring; }

protected:
    QVariant interpolated(const QVariant& from, const QVariant& to, qreal progress) const override;

private:
    Spring m_spring;
};
