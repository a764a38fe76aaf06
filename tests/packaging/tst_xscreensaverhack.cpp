// Korvanel inside the real XScreenSaver: the package installed on this
// machine with apt (and purged again at the end), a user of the test's own
// (the daemon refuses to run hacks as root) with a fresh ~/.xscreensaver that
// names only the Korvanel hack, as its README asks, and the daemon started on
// an X server of the test's, then activated, cycled, deactivated and ended as
// an idle desktop and its user would; and XScreenSaver's settings program
// showing the hack's preview. Runs as root only.

#include "testmain.h"
#include "debianpackage.h"
#include "xsession.h"

#include <QDirIterator>
#include <QFile>

#include <csignal>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace debianpackage;

// The test's own system user; removed again at the end.
static const char userName[] = "korvanel-xss-test";

class TestXScreenSaverHack : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    const QString m_saver = hackFolder() + QStringLiteral("/Korvanel.scr");
    bool m_installed = false;
    uid_t m_uid = 0;
    gid_t m_gid = 0;
    bool m_userReady = false;
    std::unique_ptr<XSession> m_session;
    std::unique_ptr<QProcess> m_daemon;

    QString home() const { return m_folder.filePath("home"); }

    // Runs a program as the test's user, in its session.
    std::unique_ptr<QProcess> startAsUser(const QString &program, const QStringList &arguments) const
    {
        QProcessEnvironment environment = m_session->environment();
        environment.insert(QStringLiteral("HOME"), home());
        environment.insert(QStringLiteral("USER"), QString::fromLatin1(userName));
        environment.insert(QStringLiteral("LOGNAME"), QString::fromLatin1(userName));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home() + QStringLiteral("/.config"));
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        environment.insert(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"), QStringLiteral("1"));
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment);
        process->setWorkingDirectory(home());
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QStringLiteral("setpriv"),
                       QStringList{QStringLiteral("--reuid=%1").arg(m_uid), QStringLiteral("--regid=%1").arg(m_gid),
                                   QStringLiteral("--clear-groups"), QStringLiteral("--"), program}
                           + arguments);
        process->waitForStarted(10000);
        return process;
    }

    // xscreensaver-command, as the daemon's user; true when it succeeded.
    bool command(const QString &what) const
    {
        std::unique_ptr<QProcess> process = startAsUser(QStringLiteral("xscreensaver-command"), {what});
        return endsWithZero(*process, 30000);
    }

    // The processes of Korvanel.scr that the user runs, ended ones not yet
    // reaped (zombies) included.
    QList<qint64> korvanelProcesses() const
    {
        QList<qint64> found;
        QDirIterator entries(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
        while (entries.hasNext()) {
            bool isPid = false;
            const qint64 pid = QFileInfo(entries.next()).fileName().toLongLong(&isPid);
            if (!isPid)
                continue;
            QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
            struct stat info {};
            if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "Korvanel.scr"
                && ::stat(qPrintable(QStringLiteral("/proc/%1").arg(pid)), &info) == 0 && info.st_uid == m_uid)
                found << pid;
        }
        return found;
    }

    // apt-get as a person runs it, waiting for another apt or dpkg to end.
    static bool apt(const QStringList &arguments)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DEBIAN_FRONTEND"), QStringLiteral("noninteractive"));
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral("apt-get"), QStringList{QStringLiteral("-y"), QStringLiteral("-qq"),
                                                             QStringLiteral("-o"), QStringLiteral("DPkg::Lock::Timeout=600")}
                                                     + arguments);
        return endsWithZero(process, 900000);
    }

    static QList<QByteArray> nulSeparated(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QList<QByteArray> parts = file.readAll().split('\0');
        if (!parts.isEmpty() && parts.last().isEmpty())
            parts.removeLast();
        return parts;
    }

    // Waits for exactly one Korvanel.scr, other than the one given, and
    // checks that it was started from the package in preview mode on the
    // window XScreenSaver made for it, and that it draws there.
    qint64 awaitHackInXScreenSaversWindow(qint64 previous)
    {
        qint64 pid = 0;
        const bool started = waitFor([&] {
            const QList<qint64> pids = korvanelProcesses();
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
        if (arguments.size() != 3 || QFile::decodeName(arguments.at(0)) != m_saver || arguments.at(1) != "/p"
            || !hexadecimal || arguments.at(2).toUInt() != windowId) {
            qWarning("Korvanel.scr runs as %s with XSCREENSAVER_WINDOW=%s", arguments.join(' ').constData(),
                     window.constData());
            return 0;
        }
        if (!waitFor([&] { return notAllBlack(m_session->grab(windowId)); }, 60000)) {
            qWarning("XScreenSaver's window stays black");
            return 0;
        }
        return pid;
    }

private slots:
    void initTestCase()
    {
        if (::geteuid() != 0)
            QSKIP("only root can install the package and make the unprivileged user the daemon has to run as");
        // The test installs the package and purges it at the end: on a
        // machine where Korvanel is installed it would take it away.
        QProcess query;
        query.start(QStringLiteral("dpkg-query"), {QStringLiteral("-W"), QStringLiteral("-f=${Status}"), QStringLiteral("korvanel")});
        query.waitForFinished(30000);
        if (query.readAllStandardOutput().contains("install ok installed"))
            QSKIP("Korvanel is installed on this machine: the test would replace it and purge it");
        if (::getpwnam(userName))
            QSKIP("a user korvanel-xss-test is there already: the test makes its own and removes it");
        const QString package = file();
        QVERIFY2(!package.isEmpty(), "CPack made no package (or several) in " KORVANEL_PACKAGE_FOLDER);
        m_installed = apt({QStringLiteral("install"), QStringLiteral("--reinstall"), package});
        QVERIFY2(m_installed, "apt-get could not install the package");
        QVERIFY(::chmod(qPrintable(m_folder.path()), 0755) == 0); // the user reaches its home

        bool made = false;
        run(QStringLiteral("useradd"), {QStringLiteral("--system"), QStringLiteral("--no-create-home"),
                                        QStringLiteral("--home-dir"), home(), QStringLiteral("--shell"),
                                        QStringLiteral("/usr/sbin/nologin"), QString::fromLatin1(userName)},
            &made);
        QVERIFY2(made, "useradd failed");
        m_userReady = true;
        const passwd *user = ::getpwnam(userName);
        QVERIFY(user);
        m_uid = user->pw_uid;
        m_gid = user->pw_gid;

        // Only Korvanel, always; no locking (no password prompt), no fading,
        // no time-out of its own: the test activates and deactivates.
        QVERIFY(QDir().mkpath(home()));
        QFile settings(home() + QStringLiteral("/.xscreensaver"));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("mode: one\nselected: 0\nlock: False\nsplash: False\nfade: False\nunfade: False\n"
                       "timeout: 1:00:00\ncycle: 0:00:00\n");
        settings.write("programs: korvanel --root \\n\n");
        settings.close();
        for (const QString &path : {home(), settings.fileName()})
            QVERIFY(::chown(qPrintable(path), m_uid, m_gid) == 0);

        m_session = std::make_unique<XSession>(QStringList{QStringLiteral("1280x720x24")}, false);
        QVERIFY(m_session->isReady());
        m_daemon = startAsUser(QStringLiteral("xscreensaver"), {QStringLiteral("--no-splash")});
        QVERIFY2(waitFor([this] { return command(QStringLiteral("-time")); }, 30000), "the daemon does not answer");
    }

    void cleanupTestCase()
    {
        if (m_daemon && m_daemon->state() != QProcess::NotRunning) {
            command(QStringLiteral("-exit"));
            if (!m_daemon->waitForFinished(10000))
                m_daemon->kill();
        }
        // Only the test user's: every other Korvanel.scr is someone else's.
        if (m_uid != 0)
            for (qint64 pid : korvanelProcesses())
                ::kill(pid_t(pid), SIGKILL);
        m_session.reset();
        if (m_userReady)
            run(QStringLiteral("userdel"), {QString::fromLatin1(userName)});
        if (m_installed) {
            QVERIFY(apt({QStringLiteral("purge"), QStringLiteral("korvanel")}));
            QVERIFY(!QFileInfo::exists(m_saver));
        }
    }

    void activationRunsTheHackInXScreenSaversWindow()
    {
        QVERIFY(korvanelProcesses().isEmpty());
        QVERIFY(command(QStringLiteral("-activate")));
        QVERIFY(awaitHackInXScreenSaversWindow(0) != 0);
    }

    void cyclingReplacesTheHack()
    {
        const QList<qint64> before = korvanelProcesses();
        QCOMPARE(before.size(), 1);
        QVERIFY(command(QStringLiteral("-cycle")));
        QVERIFY(awaitHackInXScreenSaversWindow(before.first()) != 0);
        QVERIFY(!korvanelProcesses().contains(before.first()));
    }

    void deactivationEndsTheHack()
    {
        QCOMPARE(korvanelProcesses().size(), 1);
        QVERIFY(command(QStringLiteral("-deactivate")));
        QVERIFY2(waitFor([this] { return korvanelProcesses().isEmpty(); }, 15000), "Korvanel.scr is still there");
    }

    // XScreenSaver's settings program lists the hack, selected, and plays it
    // in its preview, a window of its own that it names with --window-id;
    // closing the program ends the preview.
    void settingsProgramPreviewsTheHack()
    {
        QVERIFY(korvanelProcesses().isEmpty());
        std::unique_ptr<QProcess> settings = startAsUser(QStringLiteral("xscreensaver-settings"), {});
        QVERIFY(awaitHackInXScreenSaversWindow(0) != 0);
        settings->terminate();
        QVERIFY(settings->waitForFinished(15000));
        QVERIFY2(waitFor([this] { return korvanelProcesses().isEmpty(); }, 15000), "the preview is still there");
    }

    // The daemon ending (a session logging out) takes the running hack with it.
    void exitingTheDaemonLeavesNoHackBehind()
    {
        QVERIFY(command(QStringLiteral("-activate")));
        QVERIFY(awaitHackInXScreenSaversWindow(0) != 0);
        QVERIFY(command(QStringLiteral("-exit")));
        QVERIFY(endsWithZero(*m_daemon, 30000));
        QVERIFY2(waitFor([this] { return korvanelProcesses().isEmpty(); }, 15000), "Korvanel.scr is still there");
    }
};

KORVANEL_TEST_MAIN(TestXScreenSaverHack)
#include "tst_xscreensaverhack.moc"
