#pragma once

#include <QtGlobal>

// Whether a scroll view's content is scrolled to its start and to its end.
struct ScrollEdges {
    bool atStart = true;
    bool atEnd = true;

    // From the scroll geometry along the axis: an end counts as reached within 2 points of it, and
    // content no longer than its container is at both ends.
    static ScrollEdges track(
        qreal offset, qreal container, qreal contentLength, qreal startInset, qreal endInset);

    friend bool operator==(const ScrollEdges&, const ScrollEdges&) = default;
};
