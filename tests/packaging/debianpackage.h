#pragma once

// The Debian package that CPack made from this build (the debianpackage_build
// test), the Debian tools that look into it and install it, and what the
// tests that run it inside a real screen saver share: a user of their own
// and the Korvanel.scr processes that user runs.

#include "testuser.h"
#include "xsession.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <csignal>
#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace debianpackage {

using korvanel::test::run;
using korvanel::test::TestUser;

// The one package in the package folder; empty when there is none, or more
// than one and so no telling which this build made.
inline QString file()
{
    const QDir folder(QStringLiteral(KORVANEL_PACKAGE_FOLDER));
    const QStringList packages = folder.entryList({QStringLiteral("*.deb")}, QDir::Files);
    return packages.size() == 1 ? folder.filePath(packages.first()) : QString();
}

// Unpacks the package's files into a folder as dpkg installs them into /.
inline bool unpack(const QString &package, const QString &root)
{
    bool ok = false;
    run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), package, root}, &ok);
    return ok;
}

// One field of the package's control file.
inline QString field(const QString &package, const QString &name)
{
    return run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), package, name}).trimmed();
}

// Where the package puts its programs, and its data, below the root.
inline QString hackFolder()
{
    return QStringLiteral(KORVANEL_HACK_DIR);
}
inline QString dataFolder()
{
    return QStringLiteral(KORVANEL_DATA_DIR);
}

// Whether Korvanel is installed on this machine: a test that installs the
// package and purges it at the end would take it away.
inline bool isInstalledHere()
{
    return run(QStringLiteral("dpkg-query"), {QStringLiteral("-W"), QStringLiteral("-f=${Status}"), QStringLiteral("korvanel")})
        .contains(QLatin1String("install ok installed"));
}

// apt-get as a person runs it, waiting for another apt or dpkg to end.
inline bool apt(const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DEBIAN_FRONTEND"), QStringLiteral("noninteractive"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral("apt-get"), QStringList{QStringLiteral("-y"), QStringLiteral("-qq"), QStringLiteral("-o"),
                                                         QStringLiteral("DPkg::Lock::Timeout=600")}
                                                 + arguments);
    return endsWithZero(process, 900000);
}

// A file of /proc made of strings ended by NUL (a command line, an
// environment), split into them.
inline QList<QByteArray> nulSeparated(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> parts = file.readAll().split('\0');
    if (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    return parts;
}

// The Korvanel.scr processes the user runs, ended ones not yet reaped
// included: a hack that a screen saver ended is gone only once reaped.
inline QList<qint64> korvanelProcesses(const TestUser &user)
{
    return user.processes("Korvanel.scr");
}

// Waits for the user's Korvanel.scr processes to be gone; false when one is
// still there after 15 s.
inline bool korvanelEnds(const TestUser &user)
{
    return waitFor([&user] { return korvanelProcesses(user).isEmpty(); }, 15000);
}

// Waits for exactly one Korvanel.scr of the user, other than the one given,
// and checks that it was started from the package in preview mode on the
// window the screen saver named in XSCREENSAVER_WINDOW (as the launcher
// turns --root into), and that it draws there. Its process id, or 0 with
// what went wrong reported.
inline qint64 awaitHackInHostWindow(const TestUser &user, const XSession &session, qint64 previous)
{
    qint64 pid = 0;
    const bool started = waitFor([&] {
        const QList<qint64> pids = korvanelProcesses(user);
        pid = pids.size() == 1 && pids.first() != previous ? pids.first() : 0;
        return pid != 0;
    }, 60000);
    if (!started) {
        qWarning("no new Korvanel.scr running");
        return 0;
    }

    const QList<QByteArray> arguments = nulSeparated(QStringLiteral("/proc/%1/cmdline").arg(pid));
    QByteArray window;
    for (const QByteArray &variable : nulSeparated(QStringLiteral("/proc/%1/environ").arg(pid)))
        if (variable.startsWith("XSCREENSAVER_WINDOW="))
            window = variable.mid(int(qstrlen("XSCREENSAVER_WINDOW=")));
    bool hexadecimal = false;
    const uint windowId = window.toUInt(&hexadecimal, 16);
    if (arguments.size() != 3 || QFile::decodeName(arguments.at(0)) != hackFolder() + QStringLiteral("/Korvanel.scr")
        || arguments.at(1) != "/p" || !hexadecimal || arguments.at(2).toUInt() != windowId) {
        qWarning("Korvanel.scr runs as %s with XSCREENSAVER_WINDOW=%s", arguments.join(' ').constData(),
                 window.constData());
        return 0;
    }
    if (!waitFor([&] { return notAllBlack(session.grab(windowId)); }, 60000)) {
        qWarning("the screen saver's window stays black");
        return 0;
    }
    return pid;
}

} // namespace debianpackage
