// The platform layer's requests to the X server: the preview host as an X
// window reached through xcb on the toolkit's own connection, the windows'
// covering, the displays' power, the monitors and the screen's size; and the
// toolkit's start on X11.

#include "platform.h"
#include "displaypower.h"
#include "wayland.h"
#include "x11.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QHash>

#include <xcb/dpms.h>
#include <xcb/randr.h>
#include <xcb/xinerama.h>
#include <xcb/xcb.h>

namespace platform {

using x11::connection;
using x11::reply;
using x11::windowId;

bool reparentIntoHost(quintptr, HostHandle)
{
    // Mesa's software GLX reads the size of the window it draws into at
    // every frame and goes on with a size it never set when the window is
    // gone: a window inside the host dies with the host, at any moment.
    return false;
}

QSize hostClientSize(HostHandle host)
{
    xcb_connection_t *c = connection();
    const xcb_window_t window = windowId(host);
    if (!c || window == XCB_WINDOW_NONE)
        return QSize(0, 0);
    const auto geometry = reply(c, xcb_get_geometry_reply, xcb_get_geometry(c, window));
    return geometry ? QSize(geometry->width, geometry->height) : QSize(0, 0);
}

bool hostExists(HostHandle host)
{
    xcb_connection_t *c = connection();
    const xcb_window_t window = windowId(host);
    if (!c || window == XCB_WINDOW_NONE)
        return false;
    return reply(c, xcb_get_window_attributes_reply, xcb_get_window_attributes(c, window)) != nullptr;
}

namespace {

// Our windows that the X server reports covering for, each with whether it
// is wholly covered now. The toolkit asks for no such reports, so the watch
// asks for them on its own and reads them before the toolkit does.
class CoverWatch : public QAbstractNativeEventFilter
{
public:
    bool watches(xcb_window_t window) const { return m_covered.contains(window); }
    bool covered(xcb_window_t window) const { return m_covered.value(window, false); }

    void watch(xcb_connection_t *c, xcb_window_t window, quint32 eventMask)
    {
        if (m_covered.isEmpty())
            QCoreApplication::instance()->installNativeEventFilter(this);
        // The window's mask for our connection, the toolkit's events kept.
        const quint32 mask = eventMask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
        xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &mask);
        m_covered.insert(window, false);
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        switch (event->response_type & 0x7f) {
        case XCB_VISIBILITY_NOTIFY: {
            const auto *visibility = reinterpret_cast<const xcb_visibility_notify_event_t *>(event);
            if (m_covered.contains(visibility->window))
                m_covered[visibility->window] = visibility->state == XCB_VISIBILITY_FULLY_OBSCURED;
            break;
        }
        case XCB_DESTROY_NOTIFY:
            m_covered.remove(reinterpret_cast<const xcb_destroy_notify_event_t *>(event)->window);
            break;
        }
        return false; // the toolkit handles every event as before
    }

private:
    QHash<xcb_window_t, bool> m_covered;
};

CoverWatch &coverWatch()
{
    // Never deleted: the event dispatcher it is installed in may be gone
    // before static objects are destroyed.
    static CoverWatch *watch = new CoverWatch;
    return *watch;
}

} // namespace

bool windowSeen(quintptr window)
{
    xcb_connection_t *c = connection();
    if (!c)
        return true;
    const auto id = static_cast<xcb_window_t>(window);
    const auto attributes = reply(c, xcb_get_window_attributes_reply, xcb_get_window_attributes(c, id));
    // Gone (a preview whose host was destroyed takes it along): nobody sees
    // it, and drawing into it would only send the driver a dead drawable.
    if (!attributes)
        return false;
    // Viewable: mapped, and every ancestor mapped too.
    const bool viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    CoverWatch &watch = coverWatch();
    if (!watch.watches(id))
        watch.watch(c, id, attributes->your_event_mask);
    return viewable && !watch.covered(id);
}

bool systemDisplayPoweredOn()
{
    xcb_connection_t *c = connection();
    if (!c)
        return true;
    const xcb_query_extension_reply_t *dpms = xcb_get_extension_data(c, &xcb_dpms_id);
    if (!dpms || !dpms->present)
        return true;
    const auto info = reply(c, xcb_dpms_info_reply, xcb_dpms_info(c));
    // With DPMS disabled the server never powers the monitors down.
    return !info || !info->state || info->power_level == XCB_DPMS_DPMS_MODE_ON;
}

void watchDisplayPower(quintptr)
{
    // Nothing to ask for: the server is asked at each frame.
}

QList<QRect> extraMonitors(int screens)
{
    QList<QRect> heads;
    xcb_connection_t *c = connection();
    if (!c)
        return heads;
    // A request of an extension the server lacks ends the connection.
    const xcb_query_extension_reply_t *xinerama = xcb_get_extension_data(c, &xcb_xinerama_id);
    if (!xinerama || !xinerama->present)
        return heads;
    const auto active = reply(c, xcb_xinerama_is_active_reply, xcb_xinerama_is_active(c));
    if (!active || !active->state)
        return heads;
    const auto known = reply(c, xcb_xinerama_query_screens_reply, xcb_xinerama_query_screens(c));
    if (!known)
        return heads;
    const xcb_xinerama_screen_info_t *info = xcb_xinerama_query_screens_screen_info(known.get());
    for (int i = 0; i < xcb_xinerama_query_screens_screen_info_length(known.get()); ++i)
        heads << QRect(info[i].x_org, info[i].y_org, info[i].width, info[i].height);
    if (heads.size() <= screens)
        heads.clear();
    return heads;
}

namespace {

const xcb_screen_t *firstScreen(xcb_connection_t *c)
{
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    return screens.rem ? screens.data : nullptr;
}

// Watches the root window for a change of size (the toolkit asks the server
// for its structure and RandR's screen events, and lets us see them). The
// toolkit learns new monitor sizes only from RandR's monitor (CRTC) events,
// which a server sends when its monitors change or when a client asks for
// them; a nested server resized with its window changes the root alone. So
// on each announcement the server is asked for its monitors, which makes it
// tell everyone, the toolkit included, and then the follower is called.
class ScreenSizeWatch : public QAbstractNativeEventFilter
{
public:
    ScreenSizeWatch() { QCoreApplication::instance()->installNativeEventFilter(this); }

    void follow(QObject *context, std::function<void()> changed)
    {
        m_context = context;
        m_changed = std::move(changed);
        m_size = screenSize();
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *) override
    {
        xcb_connection_t *c = connection();
        if (eventType != "xcb_generic_event_t" || !c || !m_context || m_due)
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        const int type = event->response_type & 0x7f;
        const xcb_screen_t *screen = firstScreen(c);
        const xcb_query_extension_reply_t *randr = xcb_get_extension_data(c, &xcb_randr_id);
        const bool announced =
            (type == XCB_CONFIGURE_NOTIFY && screen
             && reinterpret_cast<const xcb_configure_notify_event_t *>(event)->window == screen->root)
            || (randr && randr->present && type == randr->first_event + XCB_RANDR_SCREEN_CHANGE_NOTIFY);
        if (announced) {
            // One answer to the burst of events a change brings.
            m_due = true;
            QTimer::singleShot(0, m_context, [this] { answer(); });
        }
        return false; // the toolkit handles every event as before
    }

private:
    void answer()
    {
        m_due = false;
        xcb_connection_t *c = connection();
        const xcb_screen_t *screen = c ? firstScreen(c) : nullptr;
        // The same events come when the toolkit asks RandR (at start, say)
        // and nothing changed: then the server is not asked again, which
        // would make its outputs change under the toolkit for nothing.
        const QSize size = screenSize();
        if (!screen || size == m_size)
            return;
        m_size = size;
        const xcb_query_extension_reply_t *randr = xcb_get_extension_data(c, &xcb_randr_id);
        if (randr && randr->present && !toolkitKnows(size)) {
            // Asking for the resources (not the current ones) makes the
            // server look at its outputs again and announce what changed.
            reply(c, xcb_randr_get_screen_resources_reply, xcb_randr_get_screen_resources(c, screen->root));
        }
        // The toolkit reads the server's answer on its own thread: the
        // follower runs after what has arrived by then, and the toolkit's
        // screens tell of the rest as it comes.
        QTimer::singleShot(0, m_context, [this] {
            if (m_changed)
                m_changed();
        });
    }

    // Whether the toolkit's screens cover the whole screen, in device pixels.
    static bool toolkitKnows(const QSize &whole)
    {
        QRect covered;
        for (const QScreen *screen : QGuiApplication::screens()) {
            const QRect geometry = screen->geometry();
            covered |= QRect(geometry.topLeft(), geometry.size() * screen->devicePixelRatio());
        }
        return covered.size() == whole;
    }

    QPointer<QObject> m_context;
    std::function<void()> m_changed;
    QSize m_size; // the root's, as last followed
    bool m_due = false;
};

} // namespace

QSize screenSize()
{
    xcb_connection_t *c = connection();
    const xcb_screen_t *screen = c ? firstScreen(c) : nullptr;
    if (!screen)
        return QSize();
    // The setup's size is the one at connection time: the root's geometry
    // is the size now.
    const auto geometry = reply(c, xcb_get_geometry_reply, xcb_get_geometry(c, screen->root));
    return geometry ? QSize(geometry->width, geometry->height) : QSize(screen->width_in_pixels, screen->height_in_pixels);
}

void followScreenSize(QObject *context, std::function<void()> changed)
{
    if (!connection())
        return;
    // Never deleted, as the cover watch.
    static ScreenSizeWatch *watch = new ScreenSizeWatch;
    watch->follow(context, std::move(changed));
}

void configureToolkit()
{
    // The toolkit makes no shared memory of its own. Its MIT-SHM starts
    // with a probe that creates a System V segment, which outlives the
    // process when a kill comes in that moment (a host stopping a preview it
    // just started), and stays in the system for good. It gains us nothing:
    // our windows draw through OpenGL or are small (the dialogs), and the
    // preview's canvas shares its frames with the server only by file
    // descriptor (MIT-SHM 1.2, AttachFd), which nothing outlives.
    qputenv("QT_XCB_NO_MITSHM", "1");
    // Nor does it grab the whole X server: while a grab lasts every other
    // program on the display waits, and a saver slowed down (a loaded
    // machine, a checked build) would hold them all.
    qputenv("QT_XCB_NO_GRAB_SERVER", "1");
    wayland::choosePlatformPlugin();
}

} // namespace platform
