#pragma once

#include <QColor>

// The panel's fixed state and border colours, each made once on first use, and the one colour blend.
namespace Color {

const QColor& liveRed(); // live tag, live pill and other red marks
const QColor& qualGreen(); // qualification places, goal banners, success
const QColor& playoffAmber(); // the play-off place and the update sheet's error state
const QColor& cardStrokeTop(); // top of the glass-card border gradient
const QColor& cardStrokeBottom(); // bottom of the glass-card border gradient

// `from` at 0, `to` at 1, each channel (alpha too) in a straight line between them. An amount outside
// 0...1, as a spring's overshoot gives, is held to the nearer end.
QColor mix(const QColor& from, const QColor& to, qreal amount);

} // namespace Color
