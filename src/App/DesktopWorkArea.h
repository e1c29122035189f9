#pragma once

#include <QRect>

#include <cstdint>
#include <optional>
#include <vector>

// The part of the desktop that panels and docks leave free, as the window manager publishes it for the
// current desktop (_NET_WORKAREA). Qt's screens take it into their available geometry at start only while
// there is a single screen; with several, each screen's share of it is worked out here.
class DesktopWorkArea {
public:
    // In the root window's device pixels; none off X11, without a window manager that publishes it, or
    // when the property is malformed.
    static std::optional<QRect> current();

    // The work area of `desktop` from the property's values, four a desktop (x, y, width, height); a
    // desktop without its own four uses the first desktop's. None for anything malformed.
    static std::optional<QRect> fromProperty(const std::vector<uint32_t>& values, uint32_t desktop);

    // A screen's available geometry (logical pixels) limited to the work area (device pixels); the
    // available geometry unchanged without a work area or when the work area misses the screen.
    static QRect onScreen(const QRect& screenGeometry, const QRect& availableGeometry,
        const std::optional<QRect>& workArea, qreal devicePixelRatio);
};
