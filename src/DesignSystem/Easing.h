#pragma once

#include <QEasingCurve>

// The timing curves of the panel's non-spring animations.
namespace Easing {

QEasingCurve easeOut(); // a cubic Bézier (0, 0, 0.58, 1)
QEasingCurve easeInOut(); // a cubic Bézier (0.42, 0, 0.58, 1)

} // namespace Easing
