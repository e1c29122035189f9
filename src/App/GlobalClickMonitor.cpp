#include "App/GlobalClickMonitor.h"

#include "App/XcbClient.h"

#include <QCoreApplication>

#include <xcb/xinput.h>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr uint32_t leftButton = 1;
constexpr uint32_t rightButton = 3;

// Monitors running in the process; the selection is the connection's, one for all of them.
int runningMonitors = 0;

// The connection's event mask on the root window for the master devices (first word), so that a change
// keeps whatever else is selected there; none when XInput 2 refuses the request.
std::optional<uint32_t> selectedOnRoot(xcb_connection_t* xcb)
{
    XcbClient::ReplyPointer<xcb_input_xi_get_selected_events_reply_t> reply(
        xcb_input_xi_get_selected_events_reply(
            xcb, xcb_input_xi_get_selected_events(xcb, XcbClient::rootWindow(xcb)), nullptr));
    if (!reply)
        return std::nullopt;
    for (auto masks = xcb_input_xi_get_selected_events_masks_iterator(reply.get()); masks.rem;
         xcb_input_event_mask_next(&masks)) {
        if (masks.data->deviceid == XCB_INPUT_DEVICE_ALL_MASTER
            && xcb_input_event_mask_mask_length(masks.data) > 0)
            return xcb_input_event_mask_mask(masks.data)[0];
    }
    return 0;
}

// The raw presses of the master pointer: one report a press, whichever device made it.
bool selectRawPresses(xcb_connection_t* xcb, bool on)
{
    const std::optional<uint32_t> selected = selectedOnRoot(xcb);
    if (!selected)
        return false;
    constexpr uint32_t rawPress = XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS;
    struct {
        xcb_input_event_mask_t head;
        uint32_t mask;
    } selection {{XCB_INPUT_DEVICE_ALL_MASTER, 1}, on ? *selected | rawPress : *selected & ~rawPress};
    const xcb_void_cookie_t cookie
        = xcb_input_xi_select_events_checked(xcb, XcbClient::rootWindow(xcb), 1, &selection.head);
    XcbClient::ReplyPointer<xcb_generic_error_t> error(xcb_request_check(xcb, cookie));
    return !error;
}

} // namespace

GlobalClickMonitor::GlobalClickMonitor(Handler handler)
    : m_handler(std::move(handler))
{
}

GlobalClickMonitor::~GlobalClickMonitor()
{
    stop();
}

bool GlobalClickMonitor::start()
{
    if (m_running)
        return true;
    xcb_connection_t* xcb = XcbClient::connection();
    if (!xcb)
        return false;
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(xcb, &xcb_input_id);
    if (!extension || !extension->present)
        return false;
    if (runningMonitors == 0 && !selectRawPresses(xcb, true))
        return false;
    ++runningMonitors;
    m_opcode = extension->major_opcode;
    QCoreApplication::instance()->installNativeEventFilter(this);
    m_running = true;
    return true;
}

void GlobalClickMonitor::stop()
{
    if (!m_running)
        return;
    m_running = false;
    if (auto* application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
    xcb_connection_t* xcb = XcbClient::connection();
    if (--runningMonitors == 0 && xcb)
        selectRawPresses(xcb, false);
}

bool GlobalClickMonitor::missesNativeWindows()
{
    return qEnvironmentVariable("XDG_SESSION_TYPE") == u"wayland"_s
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

bool GlobalClickMonitor::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (!m_running || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_GE_GENERIC)
        return false;
    const auto* generic = static_cast<const xcb_ge_generic_event_t*>(message);
    if (generic->extension != m_opcode || generic->event_type != XCB_INPUT_RAW_BUTTON_PRESS)
        return false;
    const auto* press = static_cast<const xcb_input_raw_button_press_event_t*>(message);
    if (press->detail == leftButton || press->detail == rightButton)
        m_handler();
    // Qt has no use for raw events; they pass on untouched all the same.
    return false;
}
