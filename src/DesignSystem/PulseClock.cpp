#include "DesignSystem/PulseClock.h"

#include "DesignSystem/Pulse.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>

#include <algorithm>
#include <limits>

PulseClock::PulseClock(Now now, QObject* parent)
    : QObject(parent)
    , m_now(std::move(now))
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &PulseClock::wake);
}

PulseClock& PulseClock::shared()
{
    static QPointer<PulseClock> clock;
    if (!clock) {
        auto elapsed = std::make_shared<QElapsedTimer>();
        elapsed->start();
        clock = new PulseClock([elapsed] { return elapsed->elapsed(); }, QCoreApplication::instance());
    }
    return *clock;
}

std::optional<qint64> PulseClock::nextWake() const
{
    if (m_pulses.isEmpty())
        return std::nullopt;
    const auto earliest = std::min_element(m_pulses.cbegin(), m_pulses.cend(),
        [](const Pulse* a, const Pulse* b) { return a->nextChange() < b->nextChange(); });
    return (*earliest)->nextChange();
}

void PulseClock::add(Pulse* pulse)
{
    if (!m_pulses.contains(pulse))
        m_pulses.append(pulse);
    schedule();
}

void PulseClock::remove(Pulse* pulse)
{
    m_pulses.removeOne(pulse);
    schedule();
}

void PulseClock::wake()
{
    const qint64 now = m_now();
    for (Pulse* pulse : std::as_const(m_pulses)) {
        if (pulse->nextChange() <= now + frameMs)
            pulse->advance(qMax(now, pulse->nextChange()));
    }
    schedule();
}

void PulseClock::schedule()
{
    const std::optional<qint64> next = nextWake();
    if (!next) {
        m_timer.stop();
        return;
    }
    m_timer.start(int(qBound(qint64(0), *next - m_now(), qint64(std::numeric_limits<int>::max()))));
}
