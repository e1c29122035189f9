#include "DesignSystem/Pulse.h"

#include <QEvent>
#include <QWidget>

Pulse::Pulse(QWidget* view, int halfPeriodMs, OnShow onShow, Area moving, PulseClock& clock)
    : QObject(view)
    , m_view(view)
    , m_timeline(halfPeriodMs)
    , m_onShow(onShow)
    , m_moving(std::move(moving))
    , m_clock(&clock)
{
    view->installEventFilter(this);
    if (view->isVisible())
        start();
}

Pulse::~Pulse()
{
    if (m_running && m_clock)
        m_clock->remove(this);
}

bool Pulse::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view) {
        if (event->type() == QEvent::Show)
            start();
        else if (event->type() == QEvent::Hide)
            stop();
    }
    return QObject::eventFilter(watched, event);
}

void Pulse::start()
{
    if (m_running || !m_clock)
        return;
    if (m_onShow == OnShow::restart)
        m_elapsed = 0;
    m_start = m_clock->now() - m_elapsed;
    m_nextChange = m_start + m_timeline.nextChange(m_elapsed);
    m_running = true;
    m_clock->add(this);
}

void Pulse::stop()
{
    if (!m_running)
        return;
    m_running = false;
    if (m_clock)
        m_clock->remove(this);
    if (m_onShow == OnShow::restart)
        m_elapsed = 0;
}

void Pulse::advance(qint64 now)
{
    const int before = m_timeline.step(m_elapsed);
    m_elapsed = now - m_start;
    m_nextChange = m_start + m_timeline.nextChange(m_elapsed);
    if (m_timeline.step(m_elapsed) == before)
        return;
    if (m_moving)
        m_view->update(m_moving().toAlignedRect().adjusted(-1, -1, 1, 1));
    else
        m_view->update();
}
