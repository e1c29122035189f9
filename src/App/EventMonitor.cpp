#include "App/EventMonitor.h"

EventMonitor::EventMonitor(QObject* watched, Handler handler, QObject* owner)
    : QObject(owner)
    , m_watched(watched)
    , m_handler(std::move(handler))
{
}

EventMonitor::Token EventMonitor::install(QObject* watched, Handler handler, QObject* owner)
{
    Token monitor(new EventMonitor(watched, std::move(handler), owner));
    if (watched)
        watched->installEventFilter(monitor.get());
    return monitor;
}

void EventMonitor::Remover::operator()(EventMonitor* monitor) const
{
    if (monitor->m_watched)
        monitor->m_watched->removeEventFilter(monitor);
    // Later: the monitor may be the one whose handler is running now.
    monitor->deleteLater();
}

bool EventMonitor::eventFilter(QObject* receiver, QEvent* event)
{
    return m_handler(receiver, event);
}
