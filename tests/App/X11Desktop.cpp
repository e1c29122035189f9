/*
 * Talks to the X server directly through xcb, so a test can make windows, find another process's
 * window, set root properties and send input as a separate program would. Windows are first
 * created unmapped and then shown, and showing waits until the server reports them viewable before
 * their position is read. Positions are given in root coordinates, because a window manager may
 * have put the window inside a frame. The pointer and keys go through the xdotool program instead
 * of this connection. The connection and root window found at construction are shared by the other
 * xcb calls, so isConnected should be checked first.
 */
#include "X11Desktop.h"

#include "App/DesktopWorkArea.h"
#include "App/XcbClient.h"

#include <QProcess>
#include <QTest>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace {

template <typename Reply> using ReplyPointer = XcbClient::ReplyPointer<Reply>;

// WM_NORMAL_HINTS: the position and size are the user's, so a window manager keeps them.
constexpr uint32_t userPosition = 1;
constexpr uint32_t userSize = 2;
constexpr int sizeHintFields = 18;

} // namespace

X11Desktop::X11Desktop()
{
    // A null display name makes xcb read DISPLAY. xcb_connect returns an object even when it
    // fails, so the error is asked for separately. In that case m_root stays 0, which is what
    // isConnected tests, and the destructor still has to release the object.
    m_connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(m_connection))
        return;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
}

X11Desktop::~X11Desktop()
{
    xcb_disconnect(m_connection);
}

bool X11Desktop::isConnected() const
{
    return m_root != 0;
}

bool X11Desktop::hasWindowManager() const
{
    // Asks for one 32-bit unit of type WINDOW. A property that is absent or of another type comes
    // back with length 0, so exactly 4 bytes means that a window id is there.
    ReplyPointer<xcb_get_property_reply_t> reply(xcb_get_property_reply(m_connection,
        xcb_get_property(m_connection, false, m_root,
            XcbClient::atom(m_connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1),
        nullptr));
    return reply && xcb_get_property_value_length(reply.get()) == 4;
}

// Only queues the requests: the window stays unmapped until showWindow, which leaves callers room
// to set properties that a window manager reads when the window is mapped.
unsigned X11Desktop::createWindow(const QRect& rect)
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    const xcb_window_t window = xcb_generate_id(m_connection);
    const uint32_t background[] = {screen->white_pixel};
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, m_root, int16_t(rect.x()),
        int16_t(rect.y()), uint16_t(rect.width()), uint16_t(rect.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
        screen->root_visual, XCB_CW_BACK_PIXEL, background);
    // The property is an array of 18 32-bit fields: flags first, then x, y, width and height, and
    // the rest stay zero. A window of 300x200 at (10, 20) gives 3, 10, 20, 300, 200, because the
    // flags 1 and 2 are joined.
    std::array<uint32_t, sizeHintFields> hints {};
    hints[0] = userPosition | userSize;
    hints[1] = uint32_t(rect.x());
    hints[2] = uint32_t(rect.y());
    hints[3] = uint32_t(rect.width());
    hints[4] = uint32_t(rect.height());
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS,
        XCB_ATOM_WM_SIZE_HINTS, 32, sizeHintFields, hints.data());
    return window;
}

std::optional<QRect> X11Desktop::showWindow(unsigned window)
{
    xcb_map_window(m_connection, window);
    xcb_flush(m_connection);
    bool viewable = false;
    // Mapping is asynchronous, and a window manager may hold the request back, so the state is
    // polled: 250 tries with 20 ms between them, about 5 seconds. qWait keeps this process's own
    // event loop running meanwhile. A window still not viewable after that gives no rectangle.
    for (int attempt = 0; attempt < 250 && !viewable; ++attempt) {
        ReplyPointer<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, window), nullptr));
        viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        if (!viewable)
            QTest::qWait(20);
    }
    // A window manager maps a window once it has framed and placed it.
    return viewable ? rectOnScreen(window) : std::nullopt;
}

std::optional<QRect> X11Desktop::rectOnScreen(unsigned window) const
{
    ReplyPointer<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
    // The geometry reply holds x and y relative to the parent, which may be a frame, so only its
    // size is used. The origin comes from translating the window's own (0, 0) to the root: an
    // inside at (4, 24) in a borderless frame at (100, 50) gives (104, 74).
    ReplyPointer<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0), nullptr));
    if (!geometry || !origin)
        return std::nullopt;
    return QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
}

std::optional<QRect> X11Desktop::shownWindowOf(qint64 pid) const
{
    return shownWindowBelow(m_root, pid);
}

// Searches depth first and stops at the first match. A window that vanishes during the search only
// ends its own branch, because its missing reply gives nothing and the loop goes on with the next
// sibling.
std::optional<QRect> X11Desktop::shownWindowBelow(unsigned parent, qint64 pid) const
{
    ReplyPointer<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, parent), nullptr));
    if (!tree)
        return std::nullopt;
    // The children lie inside the reply's memory, so `tree` has to live as long as this loop.
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int index = 0; index < xcb_query_tree_children_length(tree.get()); ++index) {
        const xcb_window_t child = children[index];
        ReplyPointer<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, child), nullptr));
        // Skipping an unviewable window skips its whole subtree too, which loses nothing: a window
        // is viewable only when all its ancestors are mapped.
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        if (XcbClient::cardinals(m_connection, child, "_NET_WM_PID") == std::vector {uint32_t(pid)})
            return rectOnScreen(child);
        // A window manager's frame holds the window itself.
        if (const auto inside = shownWindowBelow(child, pid))
            return inside;
    }
    return std::nullopt;
}

std::optional<QRect> X11Desktop::openWindow(const QRect& requested)
{
    return showWindow(createWindow(requested));
}

std::optional<QRect> X11Desktop::openTopBar(const QRect& screen, int height)
{
    // Type and strut are set between creating and showing the bar, so they are already there when
    // a window manager handles the map request.
    const xcb_window_t bar = createWindow(QRect(screen.topLeft(), QSize(screen.width(), height)));
    const xcb_atom_t dock = XcbClient::atom(m_connection, "_NET_WM_WINDOW_TYPE_DOCK");
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, bar,
        XcbClient::atom(m_connection, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &dock);
    // left, right, top, bottom, then the start and end of each: the top strut spans the screen only.
    std::array<uint32_t, 12> strut {};
    // The top strut is measured from the root's top edge, hence the added screen.y().
    // QRect::right() is the last column inside: a screen of 1920x1080 at (1920, 0) with height 30
    // gives 30, 1920 and 3839.
    strut[2] = uint32_t(screen.y() + height);
    strut[8] = uint32_t(screen.left());
    strut[9] = uint32_t(screen.right());
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, bar,
        XcbClient::atom(m_connection, "_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL, 32, uint32_t(strut.size()),
        strut.data());
    return showWindow(bar);
}

std::optional<QRect> X11Desktop::workArea() const
{
    return DesktopWorkArea::fromProperty(XcbClient::cardinals(m_connection, m_root, "_NET_WORKAREA"), 0);
}

void X11Desktop::publishWorkArea(const QRect& area)
{
    const uint32_t values[]
        = {uint32_t(area.x()), uint32_t(area.y()), uint32_t(area.width()), uint32_t(area.height())};
    // Replaces the whole property with one group of four values, so it describes a single desktop.
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_root,
        XcbClient::atom(m_connection, "_NET_WORKAREA"), XCB_ATOM_CARDINAL, 32, 4, values);
    // A round trip: once it is back the server holds the new value for every client.
    ReplyPointer<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

void X11Desktop::focusWindowAt(const QPoint& position)
{
    // Down to the innermost window there: a window manager's frame holds the program's window.
    xcb_window_t window = m_root;
    // Each reply names the child of `window` under the point, and the walk ends when there is
    // none. From root to frame to program window, the last one gets the focus; over the bare
    // desktop it is the root itself.
    for (xcb_window_t child = m_root; child != XCB_WINDOW_NONE;) {
        window = child;
        ReplyPointer<xcb_translate_coordinates_reply_t> reply(xcb_translate_coordinates_reply(m_connection,
            xcb_translate_coordinates(
                m_connection, m_root, window, int16_t(position.x()), int16_t(position.y())),
            nullptr));
        child = reply ? reply->child : xcb_window_t(XCB_WINDOW_NONE);
    }
    xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    // Waiting for this reply means the server has already handled the focus request before the
    // method returns.
    ReplyPointer<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

bool X11Desktop::movePointer(const QPoint& position)
{
    // execute blocks until xdotool ends and returns a negative number when it cannot start or
    // crashes, so a missing xdotool gives false as well.
    return QProcess::execute(
               u"xdotool"_s, {u"mousemove"_s, QString::number(position.x()), QString::number(position.y())})
        == 0;
}

bool X11Desktop::click(const QPoint& position, int button)
{
    // The server takes XTest's requests in order: the press comes where the move put the pointer.
    return QProcess::execute(u"xdotool"_s,
               {u"mousemove"_s, QString::number(position.x()), QString::number(position.y()), u"click"_s,
                   QString::number(button)})
        == 0;
}

bool X11Desktop::pressKey(const QString& keys)
{
    return QProcess::execute(u"xdotool"_s, {u"key"_s, keys}) == 0;
}
