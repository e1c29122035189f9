#pragma once

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <functional>

// Reports each press of the left or the right button anywhere on the X display: on other programs'
// windows, on the bare desktop, with or without a window manager. It selects XInput 2 raw button events
// on the root window, which the server sends whoever has the pointer. Raw events carry no position: the
// handler reads the pointer where it is when the press arrives. Main thread only.
class GlobalClickMonitor : public QAbstractNativeEventFilter {
public:
    using Handler = std::function<void()>;

    explicit GlobalClickMonitor(Handler handler);
    ~GlobalClickMonitor() override;
    GlobalClickMonitor(const GlobalClickMonitor&) = delete;
    GlobalClickMonitor& operator=(const GlobalClickMonitor&) = delete;

    // Starts reporting; false where raw events are not to be had (off X11, no XInput 2).
    bool start();
    // Safe from inside the handler.
    void stop();
    bool isRunning() const { return m_running; }

    // Under XWayland the raw events cover only the session's X11 windows, never its native ones.
    static bool missesNativeWindows();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    Handler m_handler;
    uint8_t m_opcode = 0;
    bool m_running = false;
};
