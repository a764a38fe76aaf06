#pragma once

// A system user of the test's own, made and removed by the test (as root),
// and running a program to its end.

#include "processwait.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <csignal>
#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvanel::test {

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

// A system user of the test's own, for the programs that refuse to run as
// root (screen savers running hacks, Wayland compositors), with its home in a temporary folder. Every process it runs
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
        if (!user || !QDir().mkpath(home()) || ::chown(qPrintable(home()), user->pw_uid, user->pw_gid) != 0
            || !QDir().mkpath(runtimeFolder()) || ::chmod(qPrintable(runtimeFolder()), 0700) != 0
            || ::chown(qPrintable(runtimeFolder()), user->pw_uid, user->pw_gid) != 0)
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
    // Its XDG_RUNTIME_DIR: the user's alone, as a login session makes it.
    QString runtimeFolder() const { return m_folder.filePath(QStringLiteral("runtime")); }

    // Writes a file into the home (name relative to it, its folders made as
    // needed), owned by the user, as everything it makes there.
    bool writeFile(const QString &name, const QByteArray &content) const
    {
        QString folder = home();
        for (const QString &part : name.split(QLatin1Char('/')).mid(0, name.count(QLatin1Char('/')))) {
            folder += QLatin1Char('/') + part;
            if (!QDir().mkpath(folder) || ::chown(qPrintable(folder), m_uid, m_gid) != 0)
                return false;
        }
        QFile file(home() + QLatin1Char('/') + name);
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.flush()
            && ::chown(qPrintable(file.fileName()), m_uid, m_gid) == 0;
    }

    // Runs a program as the user, in an environment (a session's) with the
    // user's own home, configuration and runtime folders.
    std::unique_ptr<QProcess> start(QProcessEnvironment environment, const QString &program,
                                    const QStringList &arguments) const
    {
        environment.insert(QStringLiteral("HOME"), home());
        environment.insert(QStringLiteral("USER"), m_name);
        environment.insert(QStringLiteral("LOGNAME"), m_name);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home() + QStringLiteral("/.config"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder());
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
        // A program started without XDG_RUNTIME_DIR (a screen saver passes
        // its hacks only a few variables) has the toolkit make a runtime
        // folder of the user's in /tmp: the user's own, and gone with it.
        const QString fallbackRuntime = QStringLiteral("/tmp/runtime-") + m_name;
        struct stat fallback {};
        if (m_uid != 0 && ::lstat(qPrintable(fallbackRuntime), &fallback) == 0 && fallback.st_uid == m_uid
            && S_ISDIR(fallback.st_mode))
            QDir(fallbackRuntime).removeRecursively();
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

} // namespace korvanel::test
