#pragma once

#include <QtGlobal>

#include <array>

// Where a breathing level stands at a time since its pulse started: an ease-in-out from 0 to 1 over the
// half period and back over the next, without end, held at whole steps of 1 / steps. Between two
// instants where the step changes nothing would look different, so a pulse draws only at those.
class PulseTimeline {
public:
    // A frame costs a shown window much the same whatever it draws (Qt's repaint and a round trip to the
    // X server), so the count of frames is the cost: a dot draws 8.2 a second, not 60, and the largest
    // swing a view gives the level (the live tag's dot, 1 to 0.35) moves 0.093 of full opacity a step.
    static constexpr int steps = 7;

    explicit PulseTimeline(int halfPeriodMs);

    int halfPeriodMs() const { return m_halfPeriodMs; }

    // 0 to steps; 0 is the resting look.
    int step(qint64 elapsedMs) const;
    qreal level(qint64 elapsedMs) const { return qreal(step(elapsedMs)) / steps; }
    // The first whole millisecond after elapsedMs whose step differs from that of elapsedMs.
    qint64 nextChange(qint64 elapsedMs) const;

private:
    int m_halfPeriodMs;
    // The milliseconds into a period at which the step goes up by one (the first half) and down by one
    // (the second), in order.
    std::array<qint64, 2 * steps> m_changes;
};
