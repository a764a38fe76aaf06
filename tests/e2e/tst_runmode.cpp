// Run mode end to end: Korvanel.scr /s in an X session of its own with a
// window manager, driven with xdotool.

#include "testmain.h"
#include "pixels.h"
#include "xsession.h"

#include <QElapsedTimer>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
const QRect oneScreen(0, 0, 1280, 720);
// Xvfb lays its Xinerama heads out at the same origin.
const QList<QRect> twoScreens{QRect(0, 0, 1280, 720), QRect(0, 0, 800, 600)};

// A nested Xephyr server inside an X session (or another X server started
// beside it, as Xvfb with arguments of the test's own), with no window
// manager, and the tools run against it. Stopped when it goes out of scope.
class NestedServer
{
public:
    NestedServer(const XSession &outer, const QStringList &arguments, const QString &server = QStringLiteral("Xephyr"))
    {
        m_server.setProcessEnvironment(outer.environment());
        m_server.setStandardErrorFile(QProcess::nullDevice());
        // -noreset: a server resets when its last client leaves, and a
        // tool that looks at it before the saver has connected would make
        // the saver connect while the server makes its screens (and its
        // Xinerama heads) anew: refused, or shown one screen.
        m_server.start(server, QStringList{QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-ac"),
                                           QStringLiteral("-noreset")}
                                   + arguments);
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

    // The whole screen of the nested server.
    QImage grab() const
    {
        QProcess import;
        import.setProcessEnvironment(m_environment);
        import.start(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:-")});
        import.waitForFinished(15000);
        return QImage::fromData(import.readAllStandardOutput(), "PNG");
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
        return walkWindows(m_environment, QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")})
            .contains(QStringLiteral("(\"Korvanel.scr\" \"Korvanel\")  %1").arg(geometry));
    }

private:
    QProcess m_server;
    QProcessEnvironment m_environment;
};
// How large the yellow (the logo, and later the crawl text) on a screen of
// a grab is: the square root of its yellow summed over the screen, a length
// in pixels that grows as the logo's width grows. Summed over every pixel,
// so that a pixel more or less at its edges weighs little. 0 for none.
double yellowSize(const QImage &grab, const QRect &screen)
{
    double yellow = 0;
    for (int y = screen.top(); y <= screen.bottom(); ++y)
        for (int x = screen.left(); x <= screen.right(); ++x) {
            const QRgb pixel = grab.pixel(x, y);
            yellow += std::max(0, std::min(qRed(pixel), qGreen(pixel)) - qBlue(pixel)) / 255.0;
        }
    return std::sqrt(yellow);
}

// The width in pixels of the yellow across the middle fifth of a screen's
// height: the logo's while it is large, before the text comes into view.
int yellowWidth(const QImage &grab, const QRect &screen)
{
    int left = screen.right() + 1, right = screen.left() - 1;
    for (int y = screen.center().y() - screen.height() / 10; y <= screen.center().y() + screen.height() / 10; ++y)
        for (int x = screen.left(); x <= screen.right(); ++x) {
            const QRgb pixel = grab.pixel(x, y);
            if (qRed(pixel) > 150 && qGreen(pixel) > 100 && qBlue(pixel) < 90) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    return right >= left ? right - left + 1 : 0;
}

// Whether a grab shows the intro: its lines are light blue.
bool showsTheIntro(const QImage &grab)
{
    int blue = 0;
    for (int y = 0; y < grab.height(); ++y)
        for (int x = 0; x < grab.width(); ++x) {
            const QRgb pixel = grab.pixel(x, y);
            blue += qBlue(pixel) > 100 && qBlue(pixel) > qRed(pixel) + 60 ? 1 : 0;
        }
    return blue > 100;
}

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
        KORVANEL_TRY_VERIFY(std::all_of(expected.begin(), expected.end(), [&](const QString &geometry) {
            return nested.showsSaverWindow(geometry);
        }), 30000);

        nested.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("space")});
        QVERIFY(endsWithZero(*saver, 10000));
    }

    // Two monitors show one sequence (a nested Xephyr of two Xinerama heads,
    // no window manager): at any moment the logo on one head is the size it
    // is on the other, measured in one grab of both, from when it first fits
    // a head until it is a fifth of the head's width.
    void everyHeadShowsTheSameMoment()
    {
        XSession outer({"1280x360x24"}, false);
        QVERIFY(outer.isReady());
        const NestedServer nested(outer, {QStringLiteral("+xinerama"), QStringLiteral("-screen"), QStringLiteral("640x360"),
                                          QStringLiteral("-screen"), QStringLiteral("640x360")});
        if (!nested.isReady())
            QSKIP("no Xephyr to nest a server of two Xinerama monitors");
        std::unique_ptr<QProcess> saver = nested.startSaver({QStringLiteral("/s")});
        const QRect heads[2] = {QRect(0, 0, 640, 360), QRect(640, 0, 640, 360)};
        QList<QPair<double, double>> sizes; // of the logo on the two heads, grab by grab
        QElapsedTimer waited;
        waited.start();
        // The intro lasts 9 s and the logo fits a head some 7 s later. The
        // splashes before it have yellow of their own, so the logo is looked
        // for only once the intro has been seen.
        bool introSeen = false;
        while (saver->state() == QProcess::Running && waited.elapsed() < 90000) {
            const QImage grab = nested.grab();
            if (grab.size() != QSize(1280, 360))
                continue;
            if (!introSeen) {
                introSeen = showsTheIntro(grab);
                continue;
            }
            // A yellowish star of the field fading in is a pixel or two wide:
            // the logo is wider than that until well after it fits a head.
            const int first = yellowWidth(grab, heads[0]), second = yellowWidth(grab, heads[1]);
            if (first > 16 && first < 600 && second > 16 && second < 600)
                sizes << qMakePair(yellowSize(grab, heads[0]), yellowSize(grab, heads[1]));
            if (sizes.size() >= 3 && first < 128 && second < 128)
                break;
        }
        QVERIFY2(sizes.size() >= 3, "the logo was not seen receding on both heads");
        for (const auto &pair : qAsConst(sizes)) {
            const double ratio = pair.first / pair.second;
            QVERIFY2(ratio > 0.97 && ratio < 1.03,
                     qPrintable(QStringLiteral("the logo's yellow %1 on one head and %2 on the other")
                                    .arg(pair.first, 0, 'f', 1)
                                    .arg(pair.second, 0, 'f', 1)));
        }

        nested.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("space")});
        QVERIFY(endsWithZero(*saver, 10000));
    }

    // A server without the RANDR and XINERAMA extensions: the saver asks for
    // neither, covers the one screen the core protocol tells of, and a key
    // ends it.
    void aServerWithoutMonitorExtensions()
    {
        XSession outer({"640x360x24"}, false);
        QVERIFY(outer.isReady());
        const NestedServer bare(outer, {QStringLiteral("-extension"), QStringLiteral("RANDR"),
                                        QStringLiteral("-extension"), QStringLiteral("XINERAMA"),
                                        QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("800x600x24")},
                                QStringLiteral("Xvfb"));
        QVERIFY(bare.isReady());
        QVERIFY(!bare.run(QStringLiteral("xdpyinfo"), {}).contains(QStringLiteral("XINERAMA")));
        std::unique_ptr<QProcess> saver = bare.startSaver({QStringLiteral("/s")});
        KORVANEL_TRY_VERIFY(saver->state() != QProcess::Running || bare.showsSaverWindow(QStringLiteral("800x600+0+0")),
                            30000);
        QCOMPARE(saver->state(), QProcess::Running);
        // The intro's blue lines, which the splash (the yellow logo) has none of.
        KORVANEL_TRY_VERIFY(saver->state() != QProcess::Running || showsTheIntro(bare.grab()), 30000);
        bare.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("space")});
        QVERIFY(endsWithZero(*saver, 10000));
    }

    // A screen that grows and then shrinks while the saver runs, with no
    // window manager to keep the window full screen: a resizable nested
    // server, resized through RandR, or with its own window (it then
    // changes its root alone and tells its monitors only when asked). The
    // saver covers it each time, and a key still ends it.
    void followsAScreenThatChangesSize_data()
    {
        QTest::addColumn<bool>("throughRandr");
        QTest::newRow("through RandR") << true;
        QTest::newRow("with the nested server's window") << false;
    }

    void followsAScreenThatChangesSize()
    {
        QFETCH(bool, throughRandr);
        XSession outer({"1920x1280x24"}, false);
        QVERIFY(outer.isReady());
        const NestedServer nested(outer, {QStringLiteral("-resizeable"), QStringLiteral("-screen"), QStringLiteral("1280x720")});
        if (!nested.isReady())
            QSKIP("no Xephyr to nest a resizable server");
        std::unique_ptr<QProcess> saver = nested.startSaver({QStringLiteral("/s")});
        KORVANEL_TRY_VERIFY(nested.showsSaverWindow(QStringLiteral("1280x720+0+0")), 30000);
        const QString xephyr = outer.walk(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--class"), QStringLiteral("Xephyr")})
                                   .section(QLatin1Char('\n'), 0, 0);
        QVERIFY(throughRandr || !xephyr.isEmpty());
        for (const QString size : {QStringLiteral("1600x1200"), QStringLiteral("800x600")}) {
            if (throughRandr) {
                nested.run(QStringLiteral("xrandr"), {QStringLiteral("-s"), size});
            } else {
                outer.xdotool({QStringLiteral("windowsize"), xephyr, size.section(QLatin1Char('x'), 0, 0),
                               size.section(QLatin1Char('x'), 1, 1)});
            }
            // Read from the root window: asking RandR would make the server
            // tell its monitors, which is what the saver must not wait for.
            const QString rootGeometry = QStringLiteral("-geometry %1+0+0").arg(size);
            KORVANEL_TRY_VERIFY(nested.run(QStringLiteral("xwininfo"), {QStringLiteral("-root")}).contains(rootGeometry), 10000);
            const QString covering = size + QStringLiteral("+0+0");
            KORVANEL_TRY_VERIFY(nested.showsSaverWindow(covering), 10000);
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
        // X11 hands the wheel over as buttons 4 and 5 (and 6 and 7 sideways).
        QTest::newRow("wheel up") << QStringList{"click", "4"};
        QTest::newRow("wheel down") << QStringList{"click", "5"};
        QTest::newRow("wheel sideways") << QStringList{"click", "6"};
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

    void manualCloseIgnoresInputAndEndsWithTheLastWindow()
    {
        XSession session({"1280x720x24", "800x600x24"});
        QVERIFY(session.isReady());
        session.writeSettings({{"ManualClose", true}});
        std::unique_ptr<QProcess> saver = session.startFullScreen(twoScreens);
        QVERIFY2(saver, "no window for every screen");

        session.xdotool({QStringLiteral("key"), QStringLiteral("a")});
        session.xdotool({QStringLiteral("click"), QStringLiteral("1")});
        session.xdotool({QStringLiteral("click"), QStringLiteral("4")});
        for (int i = 1; i <= 12; ++i)
            moveTo(session, 50 + 30 * i, 100);
        QVERIFY2(keepsRunning(*saver), "input ended the saver under manual close");
        QCOMPARE(session.visibleWindows(saver->processId()).size(), 2);

        // ALT+F4 through the window manager closes one window at a time.
        const QList<quint32> windows = session.visibleWindows(saver->processId());
        session.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(windows.at(0))});
        session.xdotool({QStringLiteral("key"), QStringLiteral("alt+F4")});
        KORVANEL_TRY_COMPARE(session.visibleWindows(saver->processId()).size(), 1, 30000);
        QVERIFY(keepsRunning(*saver));

        session.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(windows.at(1))});
        session.xdotool({QStringLiteral("key"), QStringLiteral("alt+F4")});
        QVERIFY(endsWithZero(*saver, 10000));
    }

    // KORVANEL_RENDERER chooses the way of drawing: the software way shows
    // the frames through a canvas inside the window, the graphics
    // processor's way has the toolkit show them in the window itself. Any
    // other value is said, and the machine's renderer chooses.
    void theWayOfDrawingCanBeChosen_data()
    {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<int>("canvases"); // -1: as the machine's renderer chooses
        QTest::newRow("software") << "software" << 1;
        QTest::newRow("gpu") << "gpu" << 0;
        QTest::newRow("unknown") << "fastest" << -1;
    }

    void theWayOfDrawingCanBeChosen()
    {
        QFETCH(QString, variable);
        QFETCH(int, canvases);
        XSession session({"1280x720x24"}, false);
        QVERIFY(session.isReady());
        QProcess saver;
        QProcessEnvironment environment = session.environment();
        environment.insert(QStringLiteral("KORVANEL_RENDERER"), variable);
        saver.setProcessEnvironment(environment);
        saver.start(QStringLiteral(KORVANEL_EXECUTABLE), {QStringLiteral("/s")});
        QVERIFY(saver.waitForStarted(5000));
        quint32 window = 0;
        KORVANEL_TRY_VERIFY((window = session.visibleWindows(saver.processId()).value(0)) != 0
                                && session.geometry(window) == oneScreen,
                            30000);
        // Drawing: the intro lights up.
        KORVANEL_TRY_VERIFY(korvanel::test::notAllBlack(session.grab(window)), 20000);
        const QString children = session.walk(QStringLiteral("xwininfo"), {QStringLiteral("-children"), QStringLiteral("-id"), QString::number(window)});
        if (canvases >= 0)
            QVERIFY2(children.contains(QStringLiteral(" %1 child").arg(canvases)), qPrintable(children));
        session.xdotool({QStringLiteral("key"), QStringLiteral("space")});
        QVERIFY(endsWithZero(saver, 10000));
        const QString errors = QString::fromLocal8Bit(saver.readAllStandardError());
        QCOMPARE(errors.contains(QStringLiteral("KORVANEL_RENDERER=%1").arg(variable)), canvases < 0);
    }

    // Without a display to show on, the saver says so and ends with 1, in
    // every mode: no abort, no advice to reinstall.
    void withoutADisplayItSaysSo_data()
    {
        QTest::addColumn<QString>("display"); // empty: DISPLAY not set
        QTest::addColumn<QStringList>("arguments");
        // Whether WAYLAND_DISPLAY names a socket, where no compositor answers.
        QTest::addColumn<bool>("waylandSocket");
        QTest::addColumn<QString>("reason"); // what stderr says after "cannot open display"
        QTest::newRow("DISPLAY not set") << QString() << QStringList{"/s"} << false << QStringLiteral(" (DISPLAY is not set)");
        QTest::newRow("no server at the display") << QStringLiteral(":97") << QStringList{"/c"} << false << QStringLiteral(" :97");
        QTest::newRow("no such platform") << QStringLiteral(":97") << QStringList{"-platform", "nosuch", "/s"} << false
                                          << QStringLiteral(" :97");
        QTest::newRow("a Wayland socket without a compositor, DISPLAY not set")
            << QString() << QStringList{"/s"} << true << QStringLiteral(": not Wayland display ");
        QTest::newRow("a Wayland socket without a compositor, no server at the display")
            << QStringLiteral(":97") << QStringList{"/c"} << true << QStringLiteral(": not Wayland display ");
    }

    void withoutADisplayItSaysSo()
    {
        QFETCH(QString, display);
        QFETCH(QStringList, arguments);
        QFETCH(bool, waylandSocket);
        QFETCH(QString, reason);
        QProcess saver;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        if (!display.isEmpty())
            environment.insert(QStringLiteral("DISPLAY"), display);
        // Bound but never listened on: a connection is refused at once, as
        // at the socket of a compositor that has died.
        QTemporaryDir runtime;
        const QByteArray socketPath = QFile::encodeName(runtime.filePath(QStringLiteral("wayland-1")));
        if (waylandSocket) {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            QVERIFY(socketPath.size() < int(sizeof address.sun_path));
            std::memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()));
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            QVERIFY(fd >= 0);
            const bool bound = ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
            ::close(fd);
            QVERIFY(bound);
            environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QString::fromLocal8Bit(socketPath));
            environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("tty"));
        }
        saver.setProcessEnvironment(environment);
        saver.start(QStringLiteral(KORVANEL_EXECUTABLE), arguments);
        QVERIFY(saver.waitForFinished(30000));
        QCOMPARE(saver.exitStatus(), QProcess::NormalExit);
        QCOMPARE(saver.exitCode(), 1);
        const QString errors = QString::fromLocal8Bit(saver.readAllStandardError());
        QVERIFY2(errors.contains(QStringLiteral("Korvanel: cannot open display") + reason), qPrintable(errors));
        QVERIFY2(!errors.contains(QStringLiteral("Reinstalling")), qPrintable(errors));
    }
};

KORVANEL_TEST_MAIN(TestRunMode)
#include "tst_runmode.moc"
