#pragma once

#include <QPainterPath>

// Rounded shapes with continuous (curvature-smooth) corners, as the panel's cards, tiles and flags use.
namespace ContinuousShape {

QPainterPath roundedRect(const QRectF& rect, qreal radius);
QPainterPath capsule(const QRectF& rect);
QPainterPath circle(const QRectF& rect);

} // namespace ContinuousShape
