#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QRect>

#include <functional>

class QVariantAnimation;
class QWidget;

// A level that eases from 0 to 1 and back without end (each way over the given time), for dots and
// placeholders that breathe. It runs only while its view is visible, restarts from 0 each time the
// view is shown, and repaints the view as it moves: all of it, or only the part that moves when the view
// says where that is.
class PulseAnimation : public QObject {
    Q_OBJECT

public:
    using Area = std::function<QRect()>;

    PulseAnimation(QWidget* view, int halfPeriodMs, Area moving = {});

    // 0 is the resting look, 1 the far end of the pulse.
    qreal level() const { return m_level; }
    bool isRunning() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void start();
    void stop();

    QWidget* m_view;
    Area m_moving;
    QVariantAnimation* m_animation;
    QEasingCurve m_curve;
    qreal m_level = 0;
};
