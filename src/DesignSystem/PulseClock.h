#pragma once

#include <QList>
#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

class Pulse;

// The one timer behind every pulse on screen. It wakes only at the next instant where some visible
// pulse's drawn level changes, and then moves every pulse whose change falls within the same frame, so
// their repaints go out in one flush. With no pulse visible it does not wake at all.
class PulseClock : public QObject {
    Q_OBJECT

public:
    using Now = std::function<qint64()>;

    // Changes this close to a wake are drawn in it.
    static constexpr qint64 frameMs = 16;

    // Milliseconds from now(); the program's clock counts from a monotonic timer.
    explicit PulseClock(Now now, QObject* parent = nullptr);

    // The program's clock, which lives as long as the application.
    static PulseClock& shared();

    qint64 now() const { return m_now(); }
    // When the clock will wake next, if any pulse is running.
    std::optional<qint64> nextWake() const;

private:
    friend class Pulse;

    void add(Pulse* pulse);
    void remove(Pulse* pulse);
    void wake();
    void schedule();

    Now m_now;
    QTimer m_timer;
    QList<Pulse*> m_pulses;
};
