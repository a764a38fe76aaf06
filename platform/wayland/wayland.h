#pragma once

// The start of the toolkit where a Wayland compositor may be there.

#include <QByteArray>

namespace platform::wayland {

// What of the process's environment decides the toolkit's platform plugin.
struct Session
{
    bool platformChosen = false; // QT_QPA_PLATFORM set, whatever its value
    QByteArray currentDesktop;   // XDG_CURRENT_DESKTOP
    QByteArray sessionDesktop;   // XDG_SESSION_DESKTOP
    QByteArray sessionType;      // XDG_SESSION_TYPE
    QByteArray waylandDisplay;   // WAYLAND_DISPLAY
    QByteArray runtimeFolder;    // XDG_RUNTIME_DIR
    QByteArray x11Display;       // DISPLAY
};

// The process's own.
Session currentSession();

// The path of the compositor's socket that WAYLAND_DISPLAY names (relative
// to XDG_RUNTIME_DIR unless absolute); empty where it names none.
QByteArray compositorSocket(const Session &session);

// The platform plugins for QT_QPA_PLATFORM, in the order to try them, or
// empty where the toolkit is left to choose alone: where the user chose,
// and on GNOME, whose sessions always have Xwayland and where the toolkit
// takes X11 on purpose. Wayland wherever a compositor's socket is there,
// whatever the session's type says (sway started from a text console has
// XDG_SESSION_TYPE=tty); X11 only after it, and only with a display to
// connect to.
QByteArray platformPlugins(const Session &session);

// Puts platformPlugins(currentSession()) in place, before the application
// object is built.
void choosePlatformPlugin();

} // namespace platform::wayland
