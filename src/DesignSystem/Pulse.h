#pragma once

#include "DesignSystem/PulseClock.h"
#include "DesignSystem/PulseTimeline.h"

#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>

class QWidget;

// A level that eases from 0 to 1 and back without end (each way over the half period), for dots and
// placeholders that breathe. It runs only while its view is visible, on the program's pulse clock, and
// repaints the view when its drawn level changes: all of it, or only the part that moves when the view
// says where that is (with the pixel around it, for an antialiased edge).
class Pulse : public QObject {
    Q_OBJECT

public:
    // What showing the view again does: start afresh from the resting look, or go on from where hiding
    // left the pulse.
    enum class OnShow { restart, resume };
    using Area = std::function<QRectF()>;

    Pulse(QWidget* view, int halfPeriodMs, OnShow onShow, Area moving = {},
        PulseClock& clock = PulseClock::shared());
    ~Pulse() override;

    // 0 is the resting look, 1 the far end of the pulse, in whole steps of 1 / PulseTimeline::steps.
    qreal level() const { return m_timeline.level(m_elapsed); }
    bool isRunning() const { return m_running; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class PulseClock;

    void start();
    void stop();
    // For the clock: when the drawn level changes next, and moving to how it stands at a time.
    qint64 nextChange() const { return m_nextChange; }
    void advance(qint64 now);

    QWidget* m_view;
    PulseTimeline m_timeline;
    OnShow m_onShow;
    Area m_moving;
    QPointer<PulseClock> m_clock;
    bool m_running = false;
    qint64 m_start = 0; // on the clock
    qint64 m_elapsed = 0; // since the start, as last drawn
    qint64 m_nextChange = 0; // on the clock
};
