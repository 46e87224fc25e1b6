#pragma once

#include <xcb/xcb.h>

#include <optional>

namespace cadro::platform {

// Qt's own connection to the X server, for the few requests Qt has no API for (key
// grabs, input shapes, the compositor's selection). None unless the application runs on
// Qt's xcb platform (X11, or XWayland under Wayland).
struct X11Connection {
    xcb_connection_t *connection = nullptr;
    xcb_window_t root = 0;
    int screen = 0; // the default screen's number, as in _NET_WM_CM_S<screen>

    static std::optional<X11Connection> current();
};

} // namespace cadro::platform
