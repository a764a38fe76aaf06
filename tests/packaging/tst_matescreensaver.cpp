// Korvanel inside Debian's real MATE screensaver: the package installed on
// this machine with apt (and purged again at the end), a user of the test's
// own with a private D-Bus session, Korvanel chosen in the user's settings
// as "Screensaver Preferences" store the choice (GSettings, kept by dconf in
// the user's home), and the screensaver started on an X server of the
// test's, then activated and deactivated by command and by a key; and
// MATE's preferences program playing Korvanel in its preview. Runs as root
// only.

#include "testmain.h"
#include "debianpackage.h"
#include "xsession.h"

#include <QRegularExpression>

using namespace debianpackage;

// The test's own system user; removed again at the end.
static const char userName[] = "korvanel-mate-test";

// The theme MATE knows the package's entry by: its desktop-file id, the
// folder below applications/ joined to the file's name.
static const char theme[] = "screensavers-korvanel";

// Whether a picture shows Korvanel's intro: its light blue text (88, 190,
// 236 at full strength), somewhere past the first moments of its fade-in.
// Neither MATE's black window nor the X server's grey root shows that blue.
static bool showsTheIntro(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qBlue(pixel) > 64 && qBlue(pixel) > qRed(pixel) + 32)
                return true;
        }
    }
    return false;
}

class TestMateScreenSaver : public QObject
{
    Q_OBJECT

private:
    bool m_installed = false;
    std::unique_ptr<TestUser> m_user;
    std::unique_ptr<XSession> m_session;
    std::unique_ptr<QProcess> m_bus;
    QString m_busAddress;
    std::unique_ptr<QProcess> m_daemon;

    // Runs a program as the test's user, in its X session and on its D-Bus
    // session, as a MATE desktop starts its programs. Without the
    // accessibility bridge: GTK would start an accessibility bus beside the
    // session's. In English: the test reads what mate-screensaver-command
    // says.
    std::unique_ptr<QProcess> startAsUser(const QString &program, const QStringList &arguments) const
    {
        QProcessEnvironment environment = m_session->environment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_busAddress);
        environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("MATE"));
        environment.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        return m_user->start(environment, program, arguments);
    }

    // Runs a program as the user to its end; true when it ended with 0.
    bool runAsUser(const QString &program, const QStringList &arguments) const
    {
        std::unique_ptr<QProcess> process = startAsUser(program, arguments);
        return endsWithZero(*process, 30000);
    }

    // mate-screensaver-command, as the screensaver's user; true when it
    // succeeded.
    bool command(const QString &what) const
    {
        return runAsUser(QStringLiteral("mate-screensaver-command"), {what});
    }

    // Whether the screensaver says it is active: the first line of what
    // mate-screensaver-command --query prints (the second tells whether a
    // program inhibits it).
    QString state() const
    {
        std::unique_ptr<QProcess> process = startAsUser(QStringLiteral("mate-screensaver-command"),
                                                        {QStringLiteral("--query")});
        process->waitForFinished(30000);
        return QString::fromLocal8Bit(process->readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0);
    }

    // One of the screensaver's settings, as the user's GSettings hold it.
    QString setting(const QString &key) const
    {
        std::unique_ptr<QProcess> process = startAsUser(QStringLiteral("gsettings"),
                                                        {QStringLiteral("get"), QStringLiteral("org.mate.screensaver"), key});
        process->waitForFinished(30000);
        return QString::fromLocal8Bit(process->readAllStandardOutput()).trimmed();
    }

    // What the screen shows: the root window with everything on it.
    QImage screen() const
    {
        static const QRegularExpression rootLine(QStringLiteral("Window id: (0x[0-9a-fA-F]+) \\(the root window\\)"));
        const QString info = m_session->run(QStringLiteral("xwininfo"), {QStringLiteral("-root")});
        bool ok = false;
        const quint32 root = rootLine.match(info).captured(1).toUInt(&ok, 16);
        return ok ? m_session->grab(root) : QImage();
    }

private slots:
    void initTestCase()
    {
        if (::geteuid() != 0)
            QSKIP("only root can install the package and make the unprivileged user the screensaver runs as");
        if (isInstalledHere())
            QSKIP("Korvanel is installed on this machine: the test would replace it and purge it");
        if (TestUser::exists(userName))
            QSKIP("a user korvanel-mate-test is there already: the test makes its own and removes it");
        const QString package = file();
        QVERIFY2(!package.isEmpty(), "CPack made no package (or several) in " KORVANEL_PACKAGE_FOLDER);
        m_installed = apt({QStringLiteral("install"), QStringLiteral("--reinstall"), package});
        QVERIFY2(m_installed, "apt-get could not install the package");
        m_user = std::make_unique<TestUser>(userName);
        QVERIFY2(m_user->isReady(), "the test's user could not be made");
        m_session = std::make_unique<XSession>(QStringList{QStringLiteral("1280x720x24")}, false);
        QVERIFY(m_session->isReady());

        // The user's D-Bus session, as a desktop login starts one: it lasts
        // as long as the shell inside, which tells the bus's address and
        // then waits for its standard input to close.
        m_bus = m_user->start(m_session->environment(), QStringLiteral("dbus-run-session"),
                              {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                               QStringLiteral("echo \"$DBUS_SESSION_BUS_ADDRESS\"; exec cat")});
        QVERIFY2(waitFor([this] { return m_bus->canReadLine(); }, 30000), "the D-Bus session does not start");
        m_busAddress = QString::fromLocal8Bit(m_bus->readLine()).trimmed();
        QVERIFY(!m_busAddress.isEmpty());

        // Korvanel alone, as "Screensaver Preferences" store it when it is
        // chosen; no locking (no password prompt) and no activation by
        // itself: the test activates and deactivates.
        const QList<QStringList> settings{
            {QStringLiteral("mode"), QStringLiteral("single")},
            {QStringLiteral("themes"), QStringLiteral("['%1']").arg(QLatin1String(theme))},
            {QStringLiteral("lock-enabled"), QStringLiteral("false")},
            {QStringLiteral("idle-activation-enabled"), QStringLiteral("false")},
        };
        for (const QStringList &keyAndValue : settings)
            QVERIFY(runAsUser(QStringLiteral("gsettings"), QStringList{QStringLiteral("set"), QStringLiteral("org.mate.screensaver")}
                                                               + keyAndValue));
        QCOMPARE(setting(QStringLiteral("themes")), QStringLiteral("['%1']").arg(QLatin1String(theme)));

        m_daemon = startAsUser(QStringLiteral("mate-screensaver"), {QStringLiteral("--no-daemon")});
        QVERIFY2(waitFor([this] { return command(QStringLiteral("--query")); }, 30000),
                 "the screensaver does not answer");
    }

    void cleanupTestCase()
    {
        if (m_daemon && m_daemon->state() != QProcess::NotRunning) {
            command(QStringLiteral("--exit"));
            if (!m_daemon->waitForFinished(10000))
                m_daemon->kill();
        }
        m_daemon.reset();
        if (m_bus) {
            m_bus->closeWriteChannel();
            if (!m_bus->waitForFinished(10000))
                m_bus->kill();
            m_bus.reset();
        }
        const bool userRemoved = !m_user || m_user->remove();
        m_session.reset();
        if (m_installed) {
            QVERIFY(apt({QStringLiteral("purge"), QStringLiteral("korvanel")}));
            QVERIFY(!QFileInfo::exists(hackFolder() + QStringLiteral("/korvanel")));
            QVERIFY(!QFileInfo::exists(dataFolder() + QStringLiteral("/applications/screensavers/korvanel.desktop")));
        }
        QVERIFY2(userRemoved, "the test's user could not be removed");
    }

    // MATE covers the screen with a window of its own and runs the theme's
    // command in it: the hack, which becomes Korvanel.scr drawing inside.
    void activationShowsKorvanel()
    {
        QVERIFY(korvanelProcesses(*m_user).isEmpty());
        QVERIFY(command(QStringLiteral("--activate")));
        QVERIFY(awaitHackInHostWindow(*m_user, *m_session, 0) != 0);
        QVERIFY2(waitFor([this] { return showsTheIntro(screen()); }, 30000), "the screen does not show the intro");
        QCOMPARE(state(), QStringLiteral("The screensaver is active"));
    }

    void deactivationEndsKorvanel()
    {
        QCOMPARE(korvanelProcesses(*m_user).size(), 1);
        QVERIFY(command(QStringLiteral("--deactivate")));
        QVERIFY2(korvanelEnds(*m_user), "Korvanel.scr is still there");
        QCOMPARE(state(), QStringLiteral("The screensaver is inactive"));
        QVERIFY(!showsTheIntro(screen()));
    }

    // With locking off, the first key a person presses ends the screensaver.
    void aKeyEndsKorvanel()
    {
        QVERIFY(command(QStringLiteral("--activate")));
        QVERIFY(awaitHackInHostWindow(*m_user, *m_session, 0) != 0);
        m_session->xdotool({QStringLiteral("key"), QStringLiteral("space")});
        QVERIFY2(korvanelEnds(*m_user), "Korvanel.scr is still there");
        QCOMPARE(state(), QStringLiteral("The screensaver is inactive"));
    }

    // "Screensaver Preferences" lists Korvanel, chosen, and plays it in its
    // preview, a window of its own named through XSCREENSAVER_WINDOW;
    // closing the program ends the preview.
    void preferencesPreviewKorvanel()
    {
        QVERIFY(korvanelProcesses(*m_user).isEmpty());
        std::unique_ptr<QProcess> preferences = startAsUser(QStringLiteral("mate-screensaver-preferences"), {});
        QVERIFY(awaitHackInHostWindow(*m_user, *m_session, 0) != 0);
        preferences->terminate();
        QVERIFY(preferences->waitForFinished(15000));
        QVERIFY2(korvanelEnds(*m_user), "the preview is still there");
    }

    // The screensaver ending (a session logging out) takes Korvanel with it.
    void exitingTheScreenSaverLeavesNoKorvanel()
    {
        QVERIFY(command(QStringLiteral("--activate")));
        QVERIFY(awaitHackInHostWindow(*m_user, *m_session, 0) != 0);
        QVERIFY(command(QStringLiteral("--exit")));
        QVERIFY(endsWithZero(*m_daemon, 30000));
        QVERIFY2(korvanelEnds(*m_user), "Korvanel.scr is still there");
    }
};

KORVANEL_TEST_MAIN(TestMateScreenSaver)
#include "tst_matescreensaver.moc"
