#pragma once

#include <QColor>

// The panel's fixed state and border colours, each made once on first use.
namespace Color {

const QColor& liveRed(); // live tag, live pill and other red marks
const QColor& qualGreen(); // qualification places, goal banners, success
const QColor& playoffAmber(); // the play-off place and the update sheet's error state
const QColor& cardStrokeTop(); // top of the glass-card border gradient
const QColor& cardStrokeBottom(); // bottom of the glass-card border gradient

} // namespace Color
