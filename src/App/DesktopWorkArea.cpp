#include "App/DesktopWorkArea.h"

#include "App/XcbClient.h"

#include <cstdlib>

namespace {

// The X protocol's coordinate range.
constexpr int64_t coordinateLimit = 32767;

} // namespace

std::optional<QRect> DesktopWorkArea::current()
{
    xcb_connection_t* xcb = XcbClient::connection();
    if (!xcb)
        return std::nullopt;
    const xcb_window_t root = XcbClient::rootWindow(xcb);
    const std::vector<uint32_t> desktop = XcbClient::cardinals(xcb, root, "_NET_CURRENT_DESKTOP");
    return fromProperty(
        XcbClient::cardinals(xcb, root, "_NET_WORKAREA"), desktop.empty() ? 0 : desktop.front());
}

std::optional<QRect> DesktopWorkArea::fromProperty(const std::vector<uint32_t>& values, uint32_t desktop)
{
    if (values.size() < 4)
        return std::nullopt;
    const size_t first = values.size() / 4 > desktop ? size_t(desktop) * 4 : 0;
    // Positions are signed on the wire; sizes are not.
    const int64_t x = int32_t(values[first]);
    const int64_t y = int32_t(values[first + 1]);
    const int64_t width = values[first + 2];
    const int64_t height = values[first + 3];
    if (width == 0 || height == 0 || std::abs(x) > coordinateLimit || std::abs(y) > coordinateLimit
        || width > 2 * coordinateLimit || height > 2 * coordinateLimit)
        return std::nullopt;
    return QRect(int(x), int(y), int(width), int(height));
}

QRect DesktopWorkArea::onScreen(const QRect& screenGeometry, const QRect& availableGeometry,
    const std::optional<QRect>& workArea, qreal devicePixelRatio)
{
    if (!workArea || devicePixelRatio <= 0)
        return availableGeometry;
    // Qt scales a screen about its top-left corner, which keeps its device position.
    const QPoint origin = screenGeometry.topLeft();
    const QRect deviceScreen(origin, screenGeometry.size() * devicePixelRatio);
    const QRect part = *workArea & deviceScreen;
    const QRect logical(
        origin + (part.topLeft() - origin) / devicePixelRatio, part.size() / devicePixelRatio);
    const QRect limited = logical & availableGeometry;
    return limited.isEmpty() ? availableGeometry : limited;
}
