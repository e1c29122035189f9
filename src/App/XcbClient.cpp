#include "App/XcbClient.h"

#include <QGuiApplication>

xcb_connection_t* XcbClient::connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t XcbClient::rootWindow(xcb_connection_t* xcb)
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(xcb)).data;
    return screen ? screen->root : xcb_window_t(XCB_WINDOW_NONE);
}

xcb_atom_t XcbClient::atom(xcb_connection_t* xcb, const char* name, bool onlyIfExists)
{
    ReplyPointer<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        xcb, xcb_intern_atom(xcb, onlyIfExists, uint16_t(qstrlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::vector<uint32_t> XcbClient::cardinals(xcb_connection_t* xcb, xcb_window_t window, const char* name)
{
    const xcb_atom_t property = atom(xcb, name, true);
    if (property == XCB_ATOM_NONE)
        return {};
    // Enough for the work areas of 256 desktops; a longer property reads as its first part.
    constexpr uint32_t longValues = 1024;
    ReplyPointer<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        xcb, xcb_get_property(xcb, false, window, property, XCB_ATOM_CARDINAL, 0, longValues), nullptr));
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32)
        return {};
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return std::vector<uint32_t>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}
