#pragma once

#include <QRegion>

class QWindow;

// The X11 window-manager and compositor hints the panel needs beyond Qt's window flags. Everywhere else
// (Wayland, offscreen) these ask nothing and change nothing.
class FrostPanelWindowHints {
public:
    static bool onX11();
    // A compositing manager owns the screen's compositing selection.
    static bool compositorRunning();
    // The compositor announces that it blurs a region behind windows that ask for it.
    static bool blurBehindOffered();

    // Sticky on every desktop, left out of taskbars and pagers, above other windows. Before the window
    // is mapped this writes the hints the window manager reads at mapping; once mapped it asks the
    // window manager to change them.
    static void keepAboveOnAllDesktops(QWindow* window, bool mapped);
    // Blur behind the region (window coordinates); an empty region removes the request.
    static void setBlurBehind(QWindow* window, const QRegion& region);
};
