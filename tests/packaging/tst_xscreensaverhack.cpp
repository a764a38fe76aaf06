// Korvanel inside the real XScreenSaver: the package installed on this
// machine with apt (and purged again at the end), a user of the test's own
// (the daemon refuses to run hacks as root) with a fresh ~/.xscreensaver that
// names only the Korvanel hack, as its README asks, with two choices of its
// settings pane as xscreensaver-settings writes them, and the daemon started on
// an X server of the test's, then activated, cycled, deactivated and ended as
// an idle desktop and its user would; and XScreenSaver's settings program
// showing the hack's preview. Runs as root only.

#include "testmain.h"
#include "debianpackage.h"
#include "xsession.h"

using namespace debianpackage;

// The test's own system user; removed again at the end.
static const char userName[] = "korvanel-xss-test";

class TestXScreenSaverHack : public QObject
{
    Q_OBJECT

private:
    const QString m_saver = hackFolder() + QStringLiteral("/Korvanel.scr");
    bool m_installed = false;
    std::unique_ptr<TestUser> m_user;
    std::unique_ptr<XSession> m_session;
    std::unique_ptr<QProcess> m_daemon;

    // Runs a program as the test's user, in its session.
    std::unique_ptr<QProcess> startAsUser(const QString &program, const QStringList &arguments) const
    {
        return m_user->start(m_session->environment(), program, arguments);
    }

    // xscreensaver-command, as the daemon's user; true when it succeeded.
    bool command(const QString &what) const
    {
        std::unique_ptr<QProcess> process = startAsUser(QStringLiteral("xscreensaver-command"), {what});
        return endsWithZero(*process, 30000);
    }

private slots:
    void initTestCase()
    {
        if (::geteuid() != 0)
            QSKIP("only root can install the package and make the unprivileged user the daemon has to run as");
        if (isInstalledHere())
            QSKIP("Korvanel is installed on this machine: the test would replace it and purge it");
        if (TestUser::exists(userName))
            QSKIP("a user korvanel-xss-test is there already: the test makes its own and removes it");
        const QString package = file();
        QVERIFY2(!package.isEmpty(), "CPack made no package (or several) in " KORVANEL_PACKAGE_FOLDER);
        m_installed = apt({QStringLiteral("install"), QStringLiteral("--reinstall"), package});
        QVERIFY2(m_installed, "apt-get could not install the package");
        m_user = std::make_unique<TestUser>(userName);
        QVERIFY2(m_user->isReady(), "the test's user could not be made");

        // Only Korvanel, always; no locking (no password prompt), no fading,
        // no time-out of its own: the test activates and deactivates.
        QVERIFY(m_user->writeFile(QStringLiteral(".xscreensaver"),
                                  "mode: one\nselected: 0\nlock: False\nsplash: False\nfade: False\nunfade: False\n"
                                  "timeout: 1:00:00\ncycle: 0:00:00\n"
                                  "programs: korvanel --root --episode 5 --keep-episode \\n\n"));

        m_session = std::make_unique<XSession>(QStringList{QStringLiteral("1280x720x24")}, false);
        QVERIFY(m_session->isReady());
        m_daemon = startAsUser(QStringLiteral("xscreensaver"), {QStringLiteral("--no-splash")});
        if (!waitFor([this] { return command(QStringLiteral("-time")); }, 30000)) {
            // What the daemon did instead, for the failure report.
            const QString state = m_daemon->state() == QProcess::NotRunning
                ? QStringLiteral("ended with %1").arg(m_daemon->exitCode())
                : QStringLiteral("still running");
            QFAIL(qPrintable(QStringLiteral("the daemon does not answer on %1: it is %2; it printed: %3")
                                 .arg(m_session->display(), state,
                                      QString::fromLocal8Bit(m_daemon->readAllStandardOutput()))));
        }
    }

    void cleanupTestCase()
    {
        if (m_daemon && m_daemon->state() != QProcess::NotRunning) {
            command(QStringLiteral("-exit"));
            if (!m_daemon->waitForFinished(10000))
                m_daemon->kill();
        }
        m_daemon.reset();
        const bool userRemoved = !m_user || m_user->remove();
        m_session.reset();
        if (m_installed) {
            QVERIFY(apt({QStringLiteral("purge"), QStringLiteral("korvanel")}));
            QVERIFY(!QFileInfo::exists(m_saver));
        }
        QVERIFY2(userRemoved, "the test's user could not be removed");
    }

    // The hack plays in the daemon's window, with the pane's choices passed
    // on to Korvanel.scr.
    void activationRunsTheHackInXScreenSaversWindow()
    {
        QVERIFY(korvanelProcesses(*m_user).isEmpty());
        QVERIFY(command(QStringLiteral("-activate")));
        QVERIFY(awaitHackInHostWindow(*m_user, *m_session, 0) != 0);
        const QList<qint64> running = korvanelProcesses(*m_user);
        QCOMPARE(running.size(), 1);
        QFile environment(QStringLiteral("/proc/%1/environ").arg(running.first()));
        QVERIFY(environment.open(QIODevice::ReadOnly));
        QVERIFY(environment.readAll().split('\0').contains("KORVANEL_OPTIONS=--episode 5 --keep-episode"));
    }

    void cyclingReplacesTheHack()
    {
        const QList<qint64> before = korvanelProcesses(*m_user);
        QCOMPARE(before.size(), 1);
        QVERIFY(command(QStringLiteral("-cycle")));
        QVERIFY(awaitHackInHostWindow(*m_user, *m_session, before.first()) != 0);
        QVERIFY(!korvanelProcesses(*m_user).contains(before.first()));
    }

    void deactivationEndsTheHack()
    {
        QCOMPARE(korvanelProcesses(*m_user).size(), 1);
        QVERIFY(command(QStringLiteral("-deactivate")));
        QVERIFY2(korvanelEnds(*m_user), "Korvanel.scr is still there");
    }

    // XScreenSaver's settings program lists the hack, selected, and plays it
    // in its preview, a window of its own that it names with --window-id;
    // closing the program ends the preview.
    void settingsProgramPreviewsTheHack()
    {
        QVERIFY(korvanelProcesses(*m_user).isEmpty());
        std::unique_ptr<QProcess> settings = startAsUser(QStringLiteral("xscreensaver-settings"), {});
        QVERIFY(awaitHackInHostWindow(*m_user, *m_session, 0) != 0);
        settings->terminate();
        QVERIFY(settings->waitForFinished(15000));
        QVERIFY2(korvanelEnds(*m_user), "the preview is still there");
    }

    // The daemon ending (a session logging out) takes the running hack with it.
    void exitingTheDaemonLeavesNoHackBehind()
    {
        QVERIFY(command(QStringLiteral("-activate")));
        QVERIFY(awaitHackInHostWindow(*m_user, *m_session, 0) != 0);
        QVERIFY(command(QStringLiteral("-exit")));
        QVERIFY(endsWithZero(*m_daemon, 30000));
        QVERIFY2(korvanelEnds(*m_user), "Korvanel.scr is still there");
    }
};

KORVANEL_TEST_MAIN(TestXScreenSaverHack)
#include "tst_xscreensaverhack.moc"
