#include "App/FrostPanelWindowHints.h"

#include "App/XcbClient.h"

#include <QGuiApplication>
#include <QWindow>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

void sendToWindowManager(xcb_connection_t* xcb, xcb_window_t window, xcb_atom_t type, uint32_t first,
    uint32_t second, uint32_t third)
{
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    message.data.data32[0] = first;
    message.data.data32[1] = second;
    message.data.data32[2] = third;
    message.data.data32[3] = 1; // the request comes from an ordinary application
    xcb_send_event(xcb, false, XcbClient::rootWindow(xcb),
        XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
        reinterpret_cast<const char*>(&message));
}

constexpr uint32_t allDesktops = 0xFFFFFFFF;
constexpr uint32_t addState = 1;

} // namespace

bool FrostPanelWindowHints::onX11()
{
    return XcbClient::connection() != nullptr;
}

bool FrostPanelWindowHints::compositorRunning()
{
    xcb_connection_t* xcb = XcbClient::connection();
    if (!xcb)
        return false;
    const xcb_atom_t selection = XcbClient::atom(xcb, "_NET_WM_CM_S0");
    XcbClient::ReplyPointer<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(xcb, xcb_get_selection_owner(xcb, selection), nullptr));
    return owner && owner->owner != XCB_WINDOW_NONE;
}

bool FrostPanelWindowHints::blurBehindOffered()
{
    xcb_connection_t* xcb = XcbClient::connection();
    if (!xcb)
        return false;
    const xcb_atom_t blur = XcbClient::atom(xcb, "_KDE_NET_WM_BLUR_BEHIND_REGION", true);
    if (blur == XCB_ATOM_NONE)
        return false;
    // The compositor marks its support with a property of that name on the root window.
    XcbClient::ReplyPointer<xcb_list_properties_reply_t> list(
        xcb_list_properties_reply(xcb, xcb_list_properties(xcb, XcbClient::rootWindow(xcb)), nullptr));
    if (!list)
        return false;
    const xcb_atom_t* atoms = xcb_list_properties_atoms(list.get());
    const int count = xcb_list_properties_atoms_length(list.get());
    return std::find(atoms, atoms + count, blur) != atoms + count;
}

void FrostPanelWindowHints::keepAboveOnAllDesktops(QWindow* window, bool mapped)
{
    xcb_connection_t* xcb = XcbClient::connection();
    if (!xcb || !window)
        return;
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t desktop = XcbClient::atom(xcb, "_NET_WM_DESKTOP");
    const xcb_atom_t state = XcbClient::atom(xcb, "_NET_WM_STATE");
    const xcb_atom_t sticky = XcbClient::atom(xcb, "_NET_WM_STATE_STICKY");
    const xcb_atom_t skipTaskbar = XcbClient::atom(xcb, "_NET_WM_STATE_SKIP_TASKBAR");
    const xcb_atom_t skipPager = XcbClient::atom(xcb, "_NET_WM_STATE_SKIP_PAGER");
    const xcb_atom_t above = XcbClient::atom(xcb, "_NET_WM_STATE_ABOVE");
    if (mapped) {
        sendToWindowManager(xcb, id, desktop, allDesktops, 1, 0);
        sendToWindowManager(xcb, id, state, addState, sticky, skipTaskbar);
        sendToWindowManager(xcb, id, state, addState, skipPager, above);
    } else {
        xcb_change_property(xcb, XCB_PROP_MODE_REPLACE, id, desktop, XCB_ATOM_CARDINAL, 32, 1, &allDesktops);
        // Appended, so that the states Qt writes itself at mapping stay.
        const xcb_atom_t states[] = {sticky, skipTaskbar, skipPager, above};
        xcb_change_property(xcb, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 4, states);
    }
    xcb_flush(xcb);
}

void FrostPanelWindowHints::setBlurBehind(QWindow* window, const QRegion& region)
{
    xcb_connection_t* xcb = XcbClient::connection();
    if (!xcb || !window)
        return;
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t blur = XcbClient::atom(xcb, "_KDE_NET_WM_BLUR_BEHIND_REGION");
    if (region.isEmpty()) {
        xcb_delete_property(xcb, id, blur);
    } else {
        // The region travels in device pixels as x, y, width, height quadruples.
        const qreal ratio = window->devicePixelRatio();
        QList<uint32_t> values;
        for (const QRect& rect : region) {
            values << uint32_t(qRound(rect.x() * ratio)) << uint32_t(qRound(rect.y() * ratio))
                   << uint32_t(qRound(rect.width() * ratio)) << uint32_t(qRound(rect.height() * ratio));
        }
        xcb_change_property(xcb, XCB_PROP_MODE_REPLACE, id, blur, XCB_ATOM_CARDINAL, 32,
            uint32_t(values.size()), values.constData());
    }
    xcb_flush(xcb);
}
