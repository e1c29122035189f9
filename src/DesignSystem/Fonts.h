#pragma once

#include <QFont>

// The panel's type: Inter for text, Noto Color Emoji for flags, Material Icons for symbols.
// Sizes are in points, which are logical pixels.
namespace Fonts {

enum class Weight { regular, medium, semibold, bold, heavy };

// Inter at the given size and weight, falling back to the colour emoji and the desktop's sans.
QFont system(qreal size, Weight weight = Weight::regular);
QFont emoji(qreal size);
QFont symbols(qreal pixelSize);

// The text font with letter tracking (extra space after every character) in points.
QFont tracked(QFont font, qreal tracking);

} // namespace Fonts
