#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

// Qt's own X connection and the few requests the shell's X11 helpers share. Off X11 (Wayland,
// offscreen) there is no connection and every helper is asked nothing.
class XcbClient {
public:
    struct FreeDeleter {
        void operator()(void* pointer) const { std::free(pointer); }
    };
    // xcb hands out replies to be freed with free().
    template <typename Reply> using ReplyPointer = std::unique_ptr<Reply, FreeDeleter>;

    // None off X11.
    static xcb_connection_t* connection();
    static xcb_window_t rootWindow(xcb_connection_t* xcb);
    static xcb_atom_t atom(xcb_connection_t* xcb, const char* name, bool onlyIfExists = false);
    // The values of a 32-bit CARDINAL property; empty when it is missing or of another kind.
    static std::vector<uint32_t> cardinals(xcb_connection_t* xcb, xcb_window_t window, const char* name);
};
