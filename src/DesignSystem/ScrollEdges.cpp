#include "DesignSystem/ScrollEdges.h"

ScrollEdges ScrollEdges::track(
    qreal offset, qreal container, qreal contentLength, qreal startInset, qreal endInset)
{
    constexpr qreal threshold = 2;
    return {
        offset <= threshold - startInset,
        contentLength + endInset - threshold <= offset + container,
    };
}
