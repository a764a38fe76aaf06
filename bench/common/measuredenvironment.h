#pragma once

// The environment of a program that a benchmark measures in an X session of
// its own: the session's (its display, a settings folder of its own), the
// toolkit on X11 and Mesa's software OpenGL whatever the desktop around says,
// and a runtime folder of its own in the session's folder.

#include "xsession.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>

inline QProcessEnvironment measuredEnvironment(const XSession &session)
{
    // Private, or the toolkit complains and looks elsewhere.
    const QString runtime = session.configFolder() + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = session.environment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"), QStringLiteral("1"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    return environment;
}
