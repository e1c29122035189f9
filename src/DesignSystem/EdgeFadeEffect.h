#pragma once

#include <QGraphicsEffect>

// Fades a view out towards its two ends along an axis, over the given lengths in points (0: no fade).
class EdgeFadeEffect : public QGraphicsEffect {
    Q_OBJECT

public:
    explicit EdgeFadeEffect(Qt::Orientation axis, QObject* parent = nullptr);

    void setLengths(qreal start, qreal end);
    qreal startLength() const { return m_start; }
    qreal endLength() const { return m_end; }

protected:
    void draw(QPainter* painter) override;

private:
    Qt::Orientation m_axis;
    qreal m_start = 0;
    qreal m_end = 0;
};
