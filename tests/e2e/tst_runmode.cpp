// Run mode end to end: Korvanel.scr /s in an X session of its own with a
// window manager, driven with xdotool.

#include "testmain.h"
#include "xsession.h"

#include <QElapsedTimer>

#include <algorithm>

namespace {
const QRect oneScreen(0, 0, 1280, 720);
// Xvfb lays its Xinerama heads out at the same origin.
const QList<QRect> twoScreens{QRect(0, 0, 1280, 720), QRect(0, 0, 800, 600)};

// A nested Xephyr server inside an X session, with no window manager, and
// the tools run against it. Stopped when it goes out of scope.
class NestedServer
{
public:
    NestedServer(const XSession &outer, const QStringList &arguments)
    {
        m_server.setProcessEnvironment(outer.environment());
        m_server.setStandardErrorFile(QProcess::nullDevice());
        m_server.start(QStringLiteral("Xephyr"),
                       QStringList{QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-ac")} + arguments);
        if (!m_server.waitForStarted(5000))
            return;
        QByteArray number;
        if (!waitFor([&] {
                m_server.waitForReadyRead(100);
                number += m_server.readAllStandardOutput();
                return number.contains('\n');
            }, 15000))
            return;
        m_environment = outer.environment();
        m_environment.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + QString::fromLatin1(number.trimmed()));
    }
    ~NestedServer()
    {
        m_server.terminate();
        m_server.waitForFinished(5000);
    }

    bool isReady() const { return m_environment.contains(QStringLiteral("DISPLAY")); }
    QProcessEnvironment environment() const { return m_environment; }

    // Runs a tool against the nested server and returns what it printed.
    QString run(const QString &program, const QStringList &arguments) const
    {
        QProcess tool;
        tool.setProcessEnvironment(m_environment);
        tool.start(program, arguments);
        tool.waitForFinished(10000);
        return QString::fromLocal8Bit(tool.readAllStandardOutput());
    }

    // Korvanel.scr started on the nested server.
    std::unique_ptr<QProcess> startSaver(const QStringList &arguments) const
    {
        auto saver = std::make_unique<QProcess>();
        saver->setProcessEnvironment(m_environment);
        saver->setProcessChannelMode(QProcess::ForwardedChannels);
        saver->start(QStringLiteral(KORVANEL_EXECUTABLE), arguments);
        saver->waitForStarted(5000);
        return saver;
    }

    // Whether the saver has a window of this geometry ("640x480+0+0").
    bool showsSaverWindow(const QString &geometry) const
    {
        return run(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")})
            .contains(QStringLiteral("(\"Korvanel.scr\" \"Korvanel\")  %1").arg(geometry));
    }

private:
    QProcess m_server;
    QProcessEnvironment m_environment;
};
} // namespace

class TestRunMode : public QObject
{
    Q_OBJECT

    // The saver is still running a while after the input.
    static bool keepsRunning(QProcess &saver) { return !saver.waitForFinished(1500); }

    // One pointer move, given time to arrive as an event of its own (the
    // toolkit merges moves that queue up while a frame is drawn).
    static void moveTo(const XSession &session, int x, int y)
    {
        session.xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(y)});
        QTest::qWait(150);
    }

    static void stop(QProcess &saver)
    {
        saver.kill();
        saver.waitForFinished(5000);
    }

private slots:
    void oneFullScreenWindowPerScreen_data()
    {
        QTest::addColumn<QStringList>("screens");
        QTest::addColumn<QList<QRect>>("geometries");
        QTest::addColumn<bool>("windowManager");
        QTest::newRow("one screen") << QStringList{"1280x720x24"} << QList<QRect>{oneScreen} << true;
        QTest::newRow("two screens") << QStringList{"1280x720x24", "800x600x24"} << twoScreens << true;
        // A kiosk or a bare X session: nothing places or sizes the windows
        // but the saver itself.
        QTest::newRow("one screen, no window manager") << QStringList{"1280x720x24"} << QList<QRect>{oneScreen} << false;
        QTest::newRow("two screens, no window manager") << QStringList{"1280x720x24", "800x600x24"} << twoScreens
                                                        << false;
    }

    void oneFullScreenWindowPerScreen()
    {
        QFETCH(QStringList, screens);
        QFETCH(QList<QRect>, geometries);
        QFETCH(bool, windowManager);
        XSession session(screens, windowManager);
        QVERIFY(session.isReady());
        std::unique_ptr<QProcess> saver = session.startFullScreen(geometries);
        QVERIFY2(saver, "no full-screen window on every screen");

        session.xdotool({QStringLiteral("key"), QStringLiteral("space")});
        QVERIFY(endsWithZero(*saver, 10000));
    }

    // A server whose RandR tells one monitor where Xinerama tells three (a
    // nested Xephyr, inside an Xvfb of the test's own): every monitor gets a
    // window of its own, and a key still ends the saver.
    void everyMonitorTheServerReports()
    {
        XSession outer({"1920x480x24"}, false);
        QVERIFY(outer.isReady());
        const NestedServer nested(outer, {QStringLiteral("+xinerama"), QStringLiteral("-screen"), QStringLiteral("640x480"),
                                          QStringLiteral("-screen"), QStringLiteral("640x480"),
                                          QStringLiteral("-screen"), QStringLiteral("640x480")});
        if (!nested.isReady())
            QSKIP("no Xephyr to nest a server of three Xinerama monitors");
        std::unique_ptr<QProcess> saver = nested.startSaver({QStringLiteral("/s")});
        const QStringList expected{QStringLiteral("640x480+0+0"), QStringLiteral("640x480+640+0"),
                                   QStringLiteral("640x480+1280+0")};
        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(expected.begin(), expected.end(), [&](const QString &geometry) {
            return nested.showsSaverWindow(geometry);
        }), 30000);

        nested.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("space")});
        QVERIFY(endsWithZero(*saver, 10000));
    }

    // A screen that grows and then shrinks while the saver runs, with no
    // window manager to keep the window full screen (a resizable nested
    // server, resized through RandR): the saver covers it each time, and a
    // key still ends it.
    void followsAScreenThatChangesSize()
    {
        XSession outer({"1920x1280x24"}, false);
        QVERIFY(outer.isReady());
        const NestedServer nested(outer, {QStringLiteral("-resizeable"), QStringLiteral("-screen"), QStringLiteral("1280x720")});
        if (!nested.isReady())
            QSKIP("no Xephyr to nest a resizable server");
        std::unique_ptr<QProcess> saver = nested.startSaver({QStringLiteral("/s")});
        QTRY_VERIFY_WITH_TIMEOUT(nested.showsSaverWindow(QStringLiteral("1280x720+0+0")), 30000);
        for (const QString size : {QStringLiteral("1600x1200"), QStringLiteral("800x600")}) {
            nested.run(QStringLiteral("xrandr"), {QStringLiteral("-s"), size});
            const QString dimensions = QStringLiteral("dimensions:    %1").arg(size);
            QTRY_VERIFY_WITH_TIMEOUT(nested.run(QStringLiteral("xdpyinfo"), {}).contains(dimensions), 10000);
            const QString covering = size + QStringLiteral("+0+0");
            QTRY_VERIFY_WITH_TIMEOUT(nested.showsSaverWindow(covering), 10000);
        }
        nested.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("space")});
        QVERIFY(endsWithZero(*saver, 10000));
    }

    void inputEndsTheSaver_data()
    {
        QTest::addColumn<QStringList>("input");
        QTest::newRow("key") << QStringList{"key", "Escape"};
        QTest::newRow("shift alone") << QStringList{"key", "shift"};
        QTest::newRow("ctrl alone") << QStringList{"key", "ctrl"};
        QTest::newRow("left click") << QStringList{"click", "1"};
        QTest::newRow("right click") << QStringList{"click", "3"};
    }

    void inputEndsTheSaver()
    {
        QFETCH(QStringList, input);
        XSession session;
        QVERIFY(session.isReady());
        std::unique_ptr<QProcess> saver = session.startFullScreen({oneScreen});
        QVERIFY2(saver, "no saver window");
        session.xdotool(input);
        QVERIFY(endsWithZero(*saver, 10000));
    }

    // Input in the first moments, while the splash screens still wait for
    // the windows, ends the saver as well.
    void aKeyAtOnceEndsTheSaver()
    {
        XSession session;
        QVERIFY(session.isReady());
        std::unique_ptr<QProcess> saver = session.startSaver({QStringLiteral("/s")});
        const qint64 pid = saver->processId();
        QElapsedTimer timer;
        timer.start();
        bool sent = false;
        while (!sent && timer.elapsed() < 60000 && saver->state() == QProcess::Running) {
            for (quint32 window : session.visibleWindows(pid))
                if (session.geometry(window) == oneScreen) {
                    session.xdotool({QStringLiteral("key"), QStringLiteral("--window"), QString::number(window),
                                     QStringLiteral("space")});
                    sent = true;
                }
        }
        QVERIFY2(sent, "no saver window");
        QVERIFY(endsWithZero(*saver, 3000));
    }

    void theEleventhMoveEndsTheSaver()
    {
        XSession session;
        QVERIFY(session.isReady());
        std::unique_ptr<QProcess> saver = session.startFullScreen({oneScreen});
        QVERIFY2(saver, "no saver window");
        for (int i = 1; i <= 10; ++i)
            moveTo(session, 100 + 20 * i, 200);
        QVERIFY2(keepsRunning(*saver), "ten moves ended the saver");
        moveTo(session, 500, 300);
        QVERIFY(endsWithZero(*saver, 10000));
    }

    void theWheelAloneDoesNothing()
    {
        XSession session;
        QVERIFY(session.isReady());
        std::unique_ptr<QProcess> saver = session.startFullScreen({oneScreen});
        QVERIFY2(saver, "no saver window");
        session.xdotool({QStringLiteral("click"), QStringLiteral("4")});
        session.xdotool({QStringLiteral("click"), QStringLiteral("5")});
        QVERIFY2(keepsRunning(*saver), "the wheel ended the saver");
        stop(*saver);
    }

    void manualCloseIgnoresInputAndEndsWithTheLastWindow()
    {
        XSession session({"1280x720x24", "800x600x24"});
        QVERIFY(session.isReady());
        session.writeSettings({{"ManualClose", true}});
        std::unique_ptr<QProcess> saver = session.startFullScreen(twoScreens);
        QVERIFY2(saver, "no window for every screen");

        session.xdotool({QStringLiteral("key"), QStringLiteral("a")});
        session.xdotool({QStringLiteral("click"), QStringLiteral("1")});
        for (int i = 1; i <= 12; ++i)
            moveTo(session, 50 + 30 * i, 100);
        QVERIFY2(keepsRunning(*saver), "input ended the saver under manual close");
        QCOMPARE(session.visibleWindows(saver->processId()).size(), 2);

        // ALT+F4 through the window manager closes one window at a time.
        const QList<quint32> windows = session.visibleWindows(saver->processId());
        session.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(windows.at(0))});
        session.xdotool({QStringLiteral("key"), QStringLiteral("alt+F4")});
        QTRY_COMPARE_WITH_TIMEOUT(session.visibleWindows(saver->processId()).size(), 1, 30000);
        QVERIFY(keepsRunning(*saver));

        session.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(windows.at(1))});
        session.xdotool({QStringLiteral("key"), QStringLiteral("alt+F4")});
        QVERIFY(endsWithZero(*saver, 10000));
    }

    // Without a display to show on, the saver says so and ends with 1, in
    // every mode: no abort, no advice to reinstall.
    void withoutADisplayItSaysSo_data()
    {
        QTest::addColumn<QString>("display"); // empty: DISPLAY not set
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("DISPLAY not set") << QString() << QStringList{"/s"};
        QTest::newRow("no server at the display") << QStringLiteral(":97") << QStringList{"/c"};
        QTest::newRow("no such platform") << QStringLiteral(":97") << QStringList{"-platform", "nosuch", "/s"};
    }

    void withoutADisplayItSaysSo()
    {
        QFETCH(QString, display);
        QFETCH(QStringList, arguments);
        QProcess saver;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        if (!display.isEmpty())
            environment.insert(QStringLiteral("DISPLAY"), display);
        saver.setProcessEnvironment(environment);
        saver.start(QStringLiteral(KORVANEL_EXECUTABLE), arguments);
        QVERIFY(saver.waitForFinished(30000));
        QCOMPARE(saver.exitStatus(), QProcess::NormalExit);
        QCOMPARE(saver.exitCode(), 1);
        const QString errors = QString::fromLocal8Bit(saver.readAllStandardError());
        QVERIFY2(errors.contains(QStringLiteral("Korvanel: cannot open display")), qPrintable(errors));
        QVERIFY2(!errors.contains(QStringLiteral("Reinstalling")), qPrintable(errors));
    }
};

KORVANEL_TEST_MAIN(TestRunMode)
#include "tst_runmode.moc"
