/*
 * Snapshots the session's environment, works out from that copy alone which platform plugins suit
 * it, and sets QT_QPA_PLATFORM only when there is a list to give.
 */
#include "wayland.h"

#include <QFileInfo>
#include <QtGlobal>

namespace platform::wayland {

Session currentSession()
{
    Session session;
    session.platformChosen = qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
    session.currentDesktop = qgetenv("XDG_CURRENT_DESKTOP");
    session.sessionDesktop = qgetenv("XDG_SESSION_DESKTOP");
    session.sessionType = qgetenv("XDG_SESSION_TYPE");
    session.waylandDisplay = qgetenv("WAYLAND_DISPLAY");
    session.runtimeFolder = qgetenv("XDG_RUNTIME_DIR");
    session.x11Display = qgetenv("DISPLAY");
    return session;
}

QByteArray compositorSocket(const Session &session)
{
    if (session.waylandDisplay.isEmpty())
        return QByteArray();
    // As the Wayland client library finds it.
    QByteArray path = session.waylandDisplay;
    // A bare name is looked up in the runtime folder: "wayland-0" with "/run/user/1000" gives
    // "/run/user/1000/wayland-0".
    if (!path.startsWith('/')) {
        if (session.runtimeFolder.isEmpty())
            return QByteArray();
        path = session.runtimeFolder + '/' + path;
    }
    const QFileInfo socket(QString::fromLocal8Bit(path));
    // A name left in the environment with nothing behind it counts as no compositor, as does a
    // folder or regular file; nothing connects here.
    return socket.exists() && !socket.isDir() && !socket.isFile() ? path : QByteArray();
}

QByteArray platformPlugins(const Session &session)
{
    if (session.platformChosen)
        return QByteArray();
    // The two names are joined so that one search covers both, in any case: "ubuntu:GNOME"
    // matches.
    if ((session.currentDesktop + session.sessionDesktop).toLower().contains("gnome"))
        return QByteArray();
    // In a session that calls itself Wayland the toolkit would take Wayland
    // alone, and nothing after it where its Wayland plugin is missing.
    if (compositorSocket(session).isEmpty() && session.sessionType != "wayland")
        return QByteArray();
    return session.x11Display.isEmpty() ? QByteArrayLiteral("wayland") : QByteArrayLiteral("wayland;xcb");
}

void choosePlatformPlugin()
{
    const QByteArray plugins = platformPlugins(currentSession());
    // An empty list leaves the variable untouched, so a user's own value survives.
    if (!plugins.isEmpty())
        qputenv("QT_QPA_PLATFORM", plugins);
}

} // namespace platform::wayland
