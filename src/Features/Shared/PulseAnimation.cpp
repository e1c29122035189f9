#include "Features/Shared/PulseAnimation.h"

#include "DesignSystem/Easing.h"

#include <QEvent>
#include <QVariantAnimation>
#include <QWidget>

PulseAnimation::PulseAnimation(QWidget* view, int halfPeriodMs, Area moving)
    : QObject(view)
    , m_view(view)
    , m_moving(std::move(moving))
    , m_animation(new QVariantAnimation(this))
    , m_curve(Easing::easeInOut())
{
    // One loop is there and back; the ease applies to each way, as an auto-reversing animation does.
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(2.0);
    m_animation->setDuration(2 * halfPeriodMs);
    m_animation->setLoopCount(-1);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        const qreal phase = value.toReal();
        m_level = m_curve.valueForProgress(phase <= 1 ? phase : 2 - phase);
        if (m_moving)
            m_view->update(m_moving());
        else
            m_view->update();
    });
    view->installEventFilter(this);
    if (view->isVisible())
        start();
}

bool PulseAnimation::isRunning() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

bool PulseAnimation::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view) {
        if (event->type() == QEvent::Show)
            start();
        else if (event->type() == QEvent::Hide)
            stop();
    }
    return QObject::eventFilter(watched, event);
}

void PulseAnimation::start()
{
    m_animation->stop();
    m_level = 0;
    m_animation->start();
}

void PulseAnimation::stop()
{
    m_animation->stop();
    m_level = 0;
}
