#pragma once

#include <QObject>

class QSequentialAnimationGroup;
class QWidget;

// Rows fade in and rise 10 points into place one after the other when first shown: each starts
// min(index, 8) × 0.04 s after showing, on a spring of response 0.42 s and damping 0.86.
class AppearStagger : public QObject {
    Q_OBJECT

public:
    static AppearStagger* apply(QWidget* row, int index);

    static int delayMilliseconds(int index);

    bool isShown() const { return m_shown; }
    // How far the row has come: 0 hidden and 10 points low, 1 in place (a little past it while the spring
    // overshoots).
    qreal progress() const { return m_progress; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppearStagger(QWidget* row, int index);

    void start();
    void setProgress(qreal progress);

    QWidget* m_row;
    bool m_shown = false;
    qreal m_progress = 0;
    QSequentialAnimationGroup* m_animation;
};
