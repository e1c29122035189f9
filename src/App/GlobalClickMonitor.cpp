#include "App/GlobalClickMonitor.h"

#include "App/XcbClient.h"

#include <QCoreApplication>

#include <xcb/xinput.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr uint32_t leftButton = 1;
constexpr uint32_t rightButton = 3;

// The raw events of the master pointer: one report a press, whichever device made it. Qt selects its
// own events on the root window for all devices, a separate selection that this one leaves alone.
bool selectRawPresses(xcb_connection_t* xcb, bool on)
{
    struct {
        xcb_input_event_mask_t head;
        uint32_t mask;
    } selection {
        {XCB_INPUT_DEVICE_ALL_MASTER, 1}, on ? uint32_t(XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS) : 0};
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
    if (!extension || !extension->present || !selectRawPresses(xcb, true))
        return false;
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
    QCoreApplication::instance()->removeNativeEventFilter(this);
    if (xcb_connection_t* xcb = XcbClient::connection())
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
