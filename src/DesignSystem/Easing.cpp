#include "DesignSystem/Easing.h"

#include <QPointF>

namespace {

QEasingCurve bezier(QPointF first, QPointF second)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(first, second, QPointF(1, 1));
    return curve;
}

} // namespace

namespace Easing {

QEasingCurve easeOut()
{
    return bezier(QPointF(0, 0), QPointF(0.58, 1));
}
QEasingCurve easeInOut()
{
    return bezier(QPointF(0.42, 0), QPointF(0.58, 1));
}

} // namespace Easing
