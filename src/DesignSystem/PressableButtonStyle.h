#pragma once

#include <QObject>
#include <QPointF>

#include <optional>

class QAbstractButton;
class SpringAnimation;

// Press feedback: while the button is held its label shrinks to a scale and dims to 90 % opacity, and
// springs back (response 0.3 s, critically damped) when let go.
class PressableButtonStyle : public QObject {
    Q_OBJECT

public:
    // The usual form: the button itself is drawn pressed, through its compositing, scaled about
    // its centre or about the given anchor.
    static PressableButtonStyle* apply(
        QAbstractButton* button, qreal pressedScale = 0.96, std::optional<QPointF> anchor = std::nullopt);

    // Tracks the button only; the owner draws scale() and opacity() itself on changed().
    PressableButtonStyle(QAbstractButton* button, qreal pressedScale);

    qreal pressedScale() const { return m_pressedScale; }
    // 0 at rest, 1 fully pressed.
    qreal progress() const { return m_progress; }
    qreal scale() const { return 1 + (m_pressedScale - 1) * m_progress; }
    qreal opacity() const { return 1 - 0.1 * m_progress; }

signals:
    void changed();

private:
    void springTo(qreal target);

    qreal m_pressedScale;
    qreal m_progress = 0;
    SpringAnimation* m_animation;
};
