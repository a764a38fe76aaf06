#pragma once

// What the X11 files of the platform layer share: the toolkit's connection
// and the reading of a window handle.

#include "platform.h"

#include <QX11Info>

#include <xcb/xcb.h>

namespace platform::x11 {

// The toolkit's connection, so that our requests are ordered after the ones
// that created our own windows. Null when the toolkit does not run on X11.
inline xcb_connection_t *connection()
{
    return QX11Info::isPlatformX11() ? QX11Info::connection() : nullptr;
}

inline xcb_window_t windowId(HostHandle handle)
{
    // X ids are 29 bits; anything wider names no window.
    return handle <= 0x1fffffffu ? static_cast<xcb_window_t>(handle) : XCB_WINDOW_NONE;
}

} // namespace platform::x11
