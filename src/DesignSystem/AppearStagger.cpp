#include "DesignSystem/AppearStagger.h"

#include "DesignSystem/Compositing.h"
#include "DesignSystem/SpringAnimation.h"

#include <QEvent>
#include <QPauseAnimation>
#include <QSequentialAnimationGroup>
#include <QWidget>

#include <algorithm>

namespace {

constexpr qreal rise = 10;

} // namespace

AppearStagger* AppearStagger::apply(QWidget* row, int index)
{
    return new AppearStagger(row, index);
}

int AppearStagger::delayMilliseconds(int index)
{
    return std::clamp(index, 0, 8) * 40;
}

AppearStagger::AppearStagger(QWidget* row, int index)
    : QObject(row)
    , m_row(row)
    , m_animation(new QSequentialAnimationGroup(this))
{
    m_animation->addPause(delayMilliseconds(index));
    auto* spring = new SpringAnimation(Spring(0.42, 0.86), m_animation);
    spring->setStartValue(0.0);
    spring->setEndValue(1.0);
    connect(spring, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& value) { setProgress(value.toReal()); });
    m_animation->addAnimation(spring);

    setProgress(0);
    row->installEventFilter(this);
    if (row->isVisible())
        start();
}

bool AppearStagger::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_row && event->type() == QEvent::Show)
        start();
    return false;
}

// Only the first showing animates; the row stays shown for as long as it lives.
void AppearStagger::start()
{
    if (m_shown)
        return;
    m_shown = true;
    m_row->removeEventFilter(this);
    m_animation->start();
}

void AppearStagger::setProgress(qreal progress)
{
    m_progress = progress;
    Compositing::of(m_row)->setLook(
        Compositing::Source::appear, {1, progress, QPointF(0, rise * (1 - progress)), std::nullopt});
}
