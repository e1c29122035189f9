#pragma once

#include <QPainterPath>

class QPainter;

// Rounded shapes with continuous (curvature-smooth) corners, as the panel's cards, tiles and flags use.
namespace ContinuousShape {

QPainterPath roundedRect(const QRectF& rect, qreal radius);
QPainterPath capsule(const QRectF& rect);
QPainterPath circle(const QRectF& rect);

// Fills the capsule in rect as far as a repaint of area needs it. An area that lies wholly inside (a
// breathing dot's) is one plain rectangle of the fill, the same pixels without tracing the outline.
void fillCapsule(QPainter& painter, const QRectF& rect, const QRect& area, const QColor& colour);

} // namespace ContinuousShape
