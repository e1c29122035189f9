#pragma once

#include "DesignSystem/ScrollEdges.h"

#include <QScrollArea>

class EdgeFade;
class QVariantAnimation;

// The scroll container of every list and page: no scroll bars, and each end fades out over `fade`
// points while more content lies beyond it (the fade slides in and out over 0.15 s). The content
// keeps its natural length along the axis and fills the view across it. A control inside that the
// keyboard focuses is scrolled into view, clear of the fades.
class FadingScrollView : public QScrollArea {
    Q_OBJECT

public:
    FadingScrollView(Qt::Orientation axis, qreal fade, QWidget* parent = nullptr);

    // Takes the content; the view owns it from then on.
    void setContent(QWidget* content);
    QWidget* content() const { return widget(); }

    Qt::Orientation axis() const { return m_axis; }
    qreal fade() const { return m_fade; }
    ScrollEdges edges() const { return m_edges; }
    // The fade lengths drawn now, on their way to 0 or `fade`.
    qreal startFade() const;
    qreal endFade() const;

    // The scroll proxy: brings the centre of a child of the content to the middle of the view, as far
    // as the content allows, over the given time (at once for 0).
    void scrollToCenter(const QWidget* child, int durationMilliseconds = 0);

    // The scroll position along the axis, in points from the start.
    int offset() const;
    void setOffset(int offset);

signals:
    void edgesChanged(const ScrollEdges& edges);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QScrollBar* axisBar() const;
    void fitContent();
    void trackEdges();
    void animateFade(QVariantAnimation* animation, bool reached);

    Qt::Orientation m_axis;
    qreal m_fade;
    ScrollEdges m_edges;
    EdgeFade* m_mask;
    QVariantAnimation* m_startFade;
    QVariantAnimation* m_endFade;
    QVariantAnimation* m_scroll;
};
