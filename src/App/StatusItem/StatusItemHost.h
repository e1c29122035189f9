#pragma once

#include <QString>

// What the desktop's status item host makes of an item. Hosts give no sign of it on the bus, so the
// desktop session (XDG_CURRENT_DESKTOP) tells.
class StatusItemHost {
public:
    // Whether the host shows the item's label beside its icon: GNOME Shell's AppIndicator extension and
    // Unity do; Plasma, Xfce and the others fit the icon alone into a square. `currentDesktop` is the
    // session's colon-separated list of desktop names, the session's own desktop first.
    static bool showsLabel(const QString& currentDesktop);
    static bool currentShowsLabel();
};
