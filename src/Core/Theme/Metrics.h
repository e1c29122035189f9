#pragma once

#include <QtGlobal>

// The panel's layout constants, in points (logical pixels).
namespace Metrics {

inline constexpr qreal cardRadius = 22; // corners of standard cards
inline constexpr qreal cardPadding = 14; // inner padding of standard cards
inline constexpr qreal gutter = 16; // horizontal margin of the section page, detail pages and banner
inline constexpr qreal rowSpacing = 10; // between list rows and between the blocks of a detail page

} // namespace Metrics
