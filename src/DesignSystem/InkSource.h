#pragma once

#include "Core/Theme/InkPalette.h"

#include <QColor>

#include <functional>

class QWidget;

// Where a view takes a colour from, asked at every paint: the process-wide current inks (what the
// header and the cards read), the palette of the view's environment (what the banner and the pills
// read), or a fixed colour.
using InkSource = std::function<QColor(const QWidget& view)>;

namespace Inks {

InkSource theme(QColor InkPalette::*ink, qreal opacity = 1);
InkSource environment(QColor InkPalette::*ink, qreal opacity = 1);
InkSource fixed(const QColor& colour);

// The colour at the given opacity, multiplied into its own.
QColor faded(const QColor& colour, qreal opacity);

} // namespace Inks
