#pragma once

#include <QPoint>
#include <QRect>

#include <optional>

struct xcb_connection_t;

// The test's X display as another program sees it: a connection of its own, so that the windows made
// here belong to no window of the program under test; the pointer and the keyboard driven through XTest
// (xdotool), as a user's hand would drive them. The windows go when the desktop object does.
class X11Desktop {
public:
    X11Desktop();
    ~X11Desktop();
    X11Desktop(const X11Desktop&) = delete;
    X11Desktop& operator=(const X11Desktop&) = delete;

    bool isConnected() const;
    bool hasWindowManager() const;

    // An ordinary window, shown; where its inside ended up on the screen (a window manager frames it).
    std::optional<QRect> openWindow(const QRect& requested);
    // A dock along the top of `screen` that reserves `height` pixels of it for itself.
    std::optional<QRect> openTopBar(const QRect& screen, int height);

    // Where the window a process shows is on the screen (its inside); none while it shows none.
    std::optional<QRect> shownWindowOf(qint64 pid) const;

    // The work area of the first desktop, as a window manager publishes it.
    std::optional<QRect> workArea() const;
    void publishWorkArea(const QRect& area);

    // Gives the keyboard focus to the window there, as a program does that takes the activation itself.
    void focusWindowAt(const QPoint& position);

    // Moves the pointer there and presses and releases the button (1 left, 3 right).
    static bool click(const QPoint& position, int button);
    // Presses and releases keys ("Tab", "shift+Tab") on the window that has the keyboard focus.
    static bool pressKey(const QString& keys);
    static bool movePointer(const QPoint& position);

private:
    unsigned createWindow(const QRect& rect);
    std::optional<QRect> showWindow(unsigned window);
    std::optional<QRect> rectOnScreen(unsigned window) const;
    std::optional<QRect> shownWindowBelow(unsigned parent, qint64 pid) const;

    xcb_connection_t* m_connection = nullptr;
    unsigned m_root = 0;
};
