#include "DesignSystem/PulseTimeline.h"

#include "DesignSystem/Easing.h"

#include <algorithm>
#include <cmath>

namespace {

// The progress at which the ease-in-out reaches each midpoint between two steps: where a level rounded to
// the nearest step moves on. The curve rises monotonically, so halving the interval finds each one.
const std::array<qreal, PulseTimeline::steps>& midpointProgress()
{
    static const std::array<qreal, PulseTimeline::steps> progress = [] {
        const QEasingCurve curve = Easing::easeInOut();
        std::array<qreal, PulseTimeline::steps> found {};
        for (int k = 0; k < PulseTimeline::steps; ++k) {
            const qreal target = (k + 0.5) / PulseTimeline::steps;
            qreal low = 0;
            qreal high = 1;
            for (int i = 0; i < 40; ++i) {
                const qreal middle = (low + high) / 2;
                (curve.valueForProgress(middle) < target ? low : high) = middle;
            }
            found[k] = high;
        }
        return found;
    }();
    return progress;
}

} // namespace

PulseTimeline::PulseTimeline(int halfPeriodMs)
    : m_halfPeriodMs(qMax(1, halfPeriodMs))
{
    const auto& progress = midpointProgress();
    // Rounded up to the millisecond: at a change's own millisecond the new step already shows. Going down,
    // the step drops below k + 1 where the reversed progress 2 - t / half falls to the k-th midpoint.
    for (int k = 0; k < steps; ++k) {
        m_changes[k] = qint64(std::ceil(progress[k] * m_halfPeriodMs));
        m_changes[2 * steps - 1 - k] = qint64(std::ceil((2 - progress[k]) * m_halfPeriodMs));
    }
}

int PulseTimeline::step(qint64 elapsedMs) const
{
    const qint64 into = qMax<qint64>(0, elapsedMs) % (2 * qint64(m_halfPeriodMs));
    const auto passed
        = int(std::upper_bound(m_changes.cbegin(), m_changes.cend(), into) - m_changes.cbegin());
    return passed <= steps ? passed : 2 * steps - passed;
}

qint64 PulseTimeline::nextChange(qint64 elapsedMs) const
{
    const qint64 period = 2 * qint64(m_halfPeriodMs);
    const qint64 elapsed = qMax<qint64>(0, elapsedMs);
    const qint64 periodStart = elapsed - elapsed % period;
    const auto next = std::upper_bound(m_changes.cbegin(), m_changes.cend(), elapsed - periodStart);
    return next != m_changes.cend() ? periodStart + *next : periodStart + period + m_changes.front();
}
