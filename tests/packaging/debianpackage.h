#pragma once

// The Debian package that CPack made from this build (the debianpackage_build
// test), the Debian tools that look into it and install it, and what the
// tests that run it inside a real screen saver share: a user of their own
// and the Korvanel.scr processes that user runs.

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

// Runs a program to its end and returns what it printed on standard output;
// ok tells whether it ended with code 0.
inline QString run(const QString &program, const QStringList &arguments, bool *ok = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    const bool ended = process.waitForFinished(120000);
    if (ok)
        *ok = ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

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

// A system user of the test's own, for the screen savers that refuse to run
// hacks as root, with its home in a temporary folder. Every process it runs
// is one the test started. Made by the constructor (isReady() tells whether
// it was), removed by remove() or else with the object.
class TestUser
{
public:
    explicit TestUser(const char *name)
        : m_name(QString::fromLatin1(name))
    {
        if (::chmod(qPrintable(m_folder.path()), 0755) != 0) // the user reaches its home
            return;
        bool made = false;
        run(QStringLiteral("useradd"), {QStringLiteral("--system"), QStringLiteral("--no-create-home"),
                                        QStringLiteral("--home-dir"), home(), QStringLiteral("--shell"),
                                        QStringLiteral("/usr/sbin/nologin"), m_name},
            &made);
        if (!made)
            return;
        m_made = true;
        const passwd *user = ::getpwnam(name);
        if (!user || !QDir().mkpath(home()) || ::chown(qPrintable(home()), user->pw_uid, user->pw_gid) != 0)
            return;
        m_uid = user->pw_uid;
        m_gid = user->pw_gid;
    }
    ~TestUser() { remove(); }
    TestUser(const TestUser &) = delete;
    TestUser &operator=(const TestUser &) = delete;

    static bool exists(const char *name) { return ::getpwnam(name) != nullptr; }

    bool isReady() const { return m_made && m_uid != 0; }
    QString home() const { return m_folder.filePath(QStringLiteral("home")); }

    // Writes a file into the home, owned by the user.
    bool writeFile(const QString &name, const QByteArray &content) const
    {
        QFile file(home() + QLatin1Char('/') + name);
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.flush()
            && ::chown(qPrintable(file.fileName()), m_uid, m_gid) == 0;
    }

    // Runs a program as the user, in an environment (a session's) with the
    // user's own home and configuration folder.
    std::unique_ptr<QProcess> start(QProcessEnvironment environment, const QString &program,
                                    const QStringList &arguments) const
    {
        environment.insert(QStringLiteral("HOME"), home());
        environment.insert(QStringLiteral("USER"), m_name);
        environment.insert(QStringLiteral("LOGNAME"), m_name);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home() + QStringLiteral("/.config"));
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        environment.insert(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"), QStringLiteral("1"));
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment);
        process->setWorkingDirectory(home());
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QStringLiteral("setpriv"),
                       QStringList{QStringLiteral("--reuid=%1").arg(m_uid), QStringLiteral("--regid=%1").arg(m_gid),
                                   QStringLiteral("--clear-groups"), QStringLiteral("--")}
                           + QStringList{program} + arguments);
        process->waitForStarted(10000);
        return process;
    }

    // The processes the user runs by that name (all of them for an empty
    // name), ended ones not yet reaped (zombies) included.
    QList<qint64> processes(const QByteArray &name = {}) const
    {
        QList<qint64> found;
        if (m_uid == 0)
            return found;
        QDirIterator entries(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
        while (entries.hasNext()) {
            bool isPid = false;
            const qint64 pid = QFileInfo(entries.next()).fileName().toLongLong(&isPid);
            if (!isPid)
                continue;
            struct stat info {};
            if (::stat(qPrintable(QStringLiteral("/proc/%1").arg(pid)), &info) != 0 || info.st_uid != m_uid)
                continue;
            QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
            if (name.isEmpty() || (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name))
                found << pid;
        }
        return found;
    }

    // Ends whatever the user still runs (userdel refuses a user with
    // processes), then removes the user; its home goes with the object.
    bool remove()
    {
        if (!m_made)
            return true;
        for (qint64 pid : processes())
            ::kill(pid_t(pid), SIGKILL);
        // A killed process is gone once its parent (init, or a QProcess of
        // the test) has reaped it.
        waitFor([this] { return processes().isEmpty(); }, 10000);
        bool removed = false;
        run(QStringLiteral("userdel"), {m_name}, &removed);
        m_made = !removed;
        return removed;
    }

private:
    const QString m_name;
    QTemporaryDir m_folder;
    bool m_made = false;
    uid_t m_uid = 0;
    gid_t m_gid = 0;
};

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
