#pragma once

#include <QImage>
#include <QList>
#include <QWidget>

// Fades a scroll view's content out towards the two ends of its axis, over the given lengths in points
// (0: no fade), as a mask would: where it fades, what lies behind the view shows through. It lies over
// the content in the viewport; when the viewport paints, it keeps what lies behind the ends at that
// moment, and once the content has painted it blends the ends back towards that, without an offscreen
// copy of the content. Without a fade it is hidden and costs nothing.
class EdgeFade : public QWidget {
    Q_OBJECT

public:
    EdgeFade(Qt::Orientation axis, QWidget* viewport);

    void setLengths(qreal start, qreal end);
    qreal startLength() const { return m_start; }
    qreal endLength() const { return m_end; }
    bool isFading() const { return m_start > 0 || m_end > 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Part of an end in device pixels: how much of the content shows there, and what lay behind it,
    // already weighted by how much of that shows (the rest).
    struct Backdrop {
        QRect pixels;
        QImage content;
        QImage behind;
    };

    // The bands the fades cover, in the viewport's coordinates.
    QList<QRect> bands() const;
    // How much of the content shows along the axis: clear at each faded end, full in between.
    QLinearGradient mask(const QTransform& toDevice) const;
    void noteBackdrop(const QRegion& region);

    Qt::Orientation m_axis;
    qreal m_start = 0;
    qreal m_end = 0;
    QList<Backdrop> m_backdrops;
};
