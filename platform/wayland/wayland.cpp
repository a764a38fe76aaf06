#include "wayland.h"

#include <QByteArray>
#include <QtGlobal>

namespace platform::wayland {

void choosePlatformPlugin()
{
    // In a Wayland session the toolkit chooses its Wayland plugin alone (on
    // every desktop but GNOME, where it takes X11 through Xwayland), and
    // without that plugin installed it cannot start at all. Where no one
    // chose, X11 through Xwayland is the fallback.
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qgetenv("XDG_SESSION_TYPE") != "wayland")
        return;
    const QByteArray desktops = qgetenv("XDG_CURRENT_DESKTOP").toLower() + qgetenv("XDG_SESSION_DESKTOP").toLower();
    if (!desktops.contains("gnome"))
        qputenv("QT_QPA_PLATFORM", "wayland;xcb");
}

} // namespace platform::wayland
