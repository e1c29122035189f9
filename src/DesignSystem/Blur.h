#pragma once

#include <QImage>

class QPainterPath;

// The one blur of the program: a Gaussian of a standard deviation in points, made of three box blurs,
// over a coverage mask. Every shadow and soft edge is one colour, so only its coverage is blurred.
namespace Blur {

// How far a blur visibly spreads a shape: three standard deviations, in whole points.
qreal reach(qreal sigma);

// The shape filled into an 8-bit alpha mask of the given size and blurred; the mask's outside counts as
// clear, and what the blur spreads past its edge is dropped.
QImage shape(const QPainterPath& path, const QSize& size, qreal sigma);

} // namespace Blur
