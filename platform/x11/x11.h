#pragma once

// What the X11 files of the platform layer share: the toolkit's connection,
// the reading of a window handle, and the holding of what xcb hands out.

#include "platform.h"

#include <QX11Info>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <type_traits>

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

// Gives back what xcb hands out with malloc: replies and errors.
struct Freed
{
    void operator()(void *p) const { std::free(p); }
};

// A reply of xcb, or an error it handed out, freed with its holder.
template<typename T>
using Reply = std::unique_ptr<T, Freed>;

// The reply to a request, e.g. reply(c, xcb_get_geometry_reply,
// xcb_get_geometry(c, window)); null where the request failed. The error is
// taken and freed here: left to the connection it would reach the toolkit's
// event loop, which reports every X error it sees as a fault, and our
// requests name windows of other programs that may be gone at any moment.
template<typename Answer, typename Cookie>
auto reply(xcb_connection_t *c, Answer answer, Cookie cookie)
{
    xcb_generic_error_t *error = nullptr;
    using Type = std::remove_pointer_t<decltype(answer(c, cookie, &error))>;
    Reply<Type> held(answer(c, cookie, &error));
    Reply<xcb_generic_error_t> freed(error);
    return held;
}

// Whether a request made with its _checked form failed (one round trip
// unless its answer is in already); the error is freed.
inline bool failed(xcb_connection_t *c, xcb_void_cookie_t cookie)
{
    return Reply<xcb_generic_error_t>(xcb_request_check(c, cookie)) != nullptr;
}

} // namespace platform::x11
