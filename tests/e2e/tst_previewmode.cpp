// Preview mode end to end: Korvanel.scr /p <window id> draws inside a host
// window that the test owns, as the screen-saver host's preview box would.

#include "testmain.h"
#include "hostwindow.h"
#include "xsession.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <csignal>
#include <cstdlib>
#include <vector>

#include <unistd.h>

namespace {

// An X server of the test's own for one display, on a 640x480 screen,
// reached over its socket or over TCP; started by `before && exec Xvfb` in
// an IPC namespace of its own where `before` is given.
class OwnServer
{
public:
    explicit OwnServer(bool tcp, const QString &before = QString())
        : m_tcp(tcp)
    {
        const QString xvfb = QStringLiteral("Xvfb -displayfd 1 -noreset -screen 0 640x480x24 ")
            + (tcp ? QStringLiteral("-listen tcp") : QStringLiteral("-nolisten tcp"));
        m_server.setStandardErrorFile(QProcess::nullDevice());
        if (before.isEmpty())
            m_server.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("exec ") + xvfb});
        else
            m_server.start(QStringLiteral("unshare"), {QStringLiteral("--ipc"), QStringLiteral("sh"), QStringLiteral("-c"),
                                                       before + QStringLiteral(" && exec ") + xvfb});
        QByteArray number;
        waitFor([&] {
            m_server.waitForReadyRead(100);
            number += m_server.readAllStandardOutput();
            return number.contains('\n') || m_server.state() != QProcess::Running;
        }, 15000);
        if (number.contains('\n'))
            m_number = QString::fromLatin1(number.trimmed());
    }
    ~OwnServer()
    {
        m_server.terminate();
        if (!m_server.waitForFinished(5000))
            m_server.kill();
        m_server.waitForFinished(5000);
    }
    bool isReady() const { return !m_number.isEmpty(); }
    // The display as the test's own windows reach it: over the socket.
    QString display() const { return QLatin1Char(':') + m_number; }
    // An environment for the saver, which reaches the server as chosen.
    QProcessEnvironment environment() const
    {
        return saverEnvironment((m_tcp ? QStringLiteral("127.0.0.1") : QString()) + display(), m_config.path());
    }

private:
    bool m_tcp;
    QProcess m_server;
    QString m_number;
    QTemporaryDir m_config;
};

struct Segment
{
    int id;
    qint64 creator; // process id
};

// The System V segments of the system now that nobody has marked for
// removal. A marked one goes when its last user detaches: the X server
// detaches from a killed client's segments only once it has noticed the
// client is gone, which may be a moment after the client's end.
QList<Segment> segments()
{
    QFile file(QStringLiteral("/proc/sysvipc/shm"));
    QList<Segment> all;
    if (!file.open(QIODevice::ReadOnly))
        return all;
    file.readLine(); // the heading: key shmid perms size cpid lpid ...
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().simplified().split(' ');
        constexpr int markedForRemoval = 01000; // SHM_DEST in the octal perms
        if (fields.size() > 4 && !(fields.at(2).toInt(nullptr, 8) & markedForRemoval))
            all.append({fields.at(1).toInt(), fields.at(4).toLongLong()});
    }
    return all;
}

} // namespace

class TestPreviewMode : public QObject
{
    Q_OBJECT

    // Destroys the host: the preview ends with 0 at its next host check.
    static void endsPromptlyWithItsHost(HostWindow &host, QProcess &saver)
    {
        QElapsedTimer sinceGone;
        host.destroy();
        sinceGone.start();
        QVERIFY(endsWithZero(saver, 10000));
        qInfo("ended %lld ms after the host was destroyed", sinceGone.elapsed());
        QVERIFY(sinceGone.elapsed() < 3000); // one host check a second, plus slack for a loaded machine
    }

    // Both ways of drawing, whatever this machine's renderer: a table's
    // rows.
    static void addRendererRows()
    {
        QTest::addColumn<QString>("renderer");
        QTest::newRow("the software way") << "software";
        QTest::newRow("the graphics processor's way") << "gpu";
    }

private slots:
    void drawsInsideTheHostAndEndsWithIt_data() { addRendererRows(); }

    void drawsInsideTheHostAndEndsWithIt()
    {
        QFETCH(QString, renderer);
        XSession session({"1280x720x24"}, false);
        QVERIFY(session.isReady());
        session.setRenderer(renderer);
        HostWindow host(session.display(), 320, 180);
        std::unique_ptr<QProcess> saver = session.startSaver({QStringLiteral("/p"), QString::number(host.id())});

        KORVANEL_TRY_COMPARE(host.children().size(), 1, 15000);
        const quint32 view = host.children().first();
        KORVANEL_TRY_COMPARE(session.geometry(view).size(), QSize(320, 180), 10000);
        QCOMPARE(session.geometry(view).topLeft(), QPoint(40, 30)); // at the host's origin

        // The intro fades in over 4.5 s; by then the view shows the picture.
        KORVANEL_TRY_VERIFY(notAllBlack(session.grab(host.id())), 20000);

        endsPromptlyWithItsHost(host, *saver);
    }

    // The host's box resized after the preview started, larger and then
    // smaller: the preview fills it again, at its origin.
    void followsTheHostsSize_data() { addRendererRows(); }

    void followsTheHostsSize()
    {
        QFETCH(QString, renderer);
        XSession session({"1280x720x24"}, false);
        QVERIFY(session.isReady());
        session.setRenderer(renderer);
        HostWindow host(session.display(), 200, 150);
        std::unique_ptr<QProcess> saver = session.startSaver({QStringLiteral("/p"), QString::number(host.id())});
        KORVANEL_TRY_COMPARE(host.children().size(), 1, 15000);
        const quint32 view = host.children().first();
        KORVANEL_TRY_COMPARE(session.geometry(view).size(), QSize(200, 150), 10000);

        for (const QSize size : {QSize(640, 480), QSize(160, 120)}) {
            host.resize(size.width(), size.height());
            KORVANEL_TRY_COMPARE(session.geometry(view).size(), size, 10000);
            QCOMPARE(session.geometry(view).topLeft(), QPoint(40, 30));
        }
        KORVANEL_TRY_VERIFY(host.brightest() > 24, 20000); // still drawing, at the new size

        host.destroy();
        QVERIFY(endsWithZero(*saver, 10000));
    }

    // A host grown far beyond its screen costs the preview no more than the
    // screen: it goes on drawing, follows the host back when it shrinks,
    // and ends as promptly as ever when the host goes.
    void aGiantHostEndsItPromptly_data()
    {
        QTest::addColumn<bool>("shrunk"); // back to a preview box's size before it goes
        QTest::newRow("destroyed while giant") << false;
        QTest::newRow("grown and shrunk back") << true;
    }

    void aGiantHostEndsItPromptly()
    {
        QFETCH(bool, shrunk);
        XSession session({"1280x720x24"}, false);
        QVERIFY(session.isReady());
        HostWindow host(session.display(), 480, 360);
        std::unique_ptr<QProcess> saver = session.startSaver({QStringLiteral("/p"), QString::number(host.id())});
        KORVANEL_TRY_COMPARE(host.children().size(), 1, 15000);
        const quint32 view = host.children().first();
        KORVANEL_TRY_VERIFY(host.brightest() > 24, 20000);

        // The host's middle on screen: the picture's, scaled up.
        host.move(640 - 8192, 360 - 8192);
        host.resize(16384, 16384);
        KORVANEL_TRY_COMPARE(session.geometry(view).size(), QSize(16384, 16384), 10000);
        KORVANEL_TRY_VERIFY(host.brightestOf(host.root(), QSize(1280, 720)) > 24, 10000);
        if (shrunk) {
            host.move(40, 30);
            host.resize(480, 360);
            KORVANEL_TRY_COMPARE(session.geometry(view).size(), QSize(480, 360), 10000);
            KORVANEL_TRY_VERIFY(host.brightest() > 24, 10000);
        }

        endsPromptlyWithItsHost(host, *saver);
    }

    // However long a busy machine takes to start it, the preview begins with
    // the intro's first frames, dark and fading in: the sequence's clock
    // starts with the first frame drawn.
    void startsWithTheIntroOnABusyMachine()
    {
        XSession session({"1280x720x24"}, false);
        QVERIFY(session.isReady());
        // Four processes of the test's own for every core, ended below: the
        // saver gets a fifth of the machine, and starts seconds late.
        std::vector<std::unique_ptr<QProcess>> load;
        for (int i = 0; i < 4 * QThread::idealThreadCount(); ++i) {
            load.push_back(std::make_unique<QProcess>());
            load.back()->start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
        }
        HostWindow host(session.display(), 320, 180);
        std::unique_ptr<QProcess> saver = session.startSaver({QStringLiteral("/p"), QString::number(host.id())});
        int brightest = 0;
        QElapsedTimer waiting;
        waiting.start();
        while (brightest <= 0 && waiting.elapsed() < 60000 && saver->state() == QProcess::Running) {
            QTest::qWait(5);
            brightest = host.brightest();
        }
        for (const auto &process : load) {
            process->kill();
            process->waitForFinished();
        }
        qInfo("first lit pixels %lld ms after the start, brightest channel %d", waiting.elapsed(), brightest);
        QVERIFY(brightest > 0);
        // At full strength, half-way through the intro, the picture's
        // brightest channel is 236; below 60 its fade-in is less than 0.75 s
        // old (the opacity is sin(pi t / 9 s)). Timed from the start of the
        // process, the intro would be seconds old by then.
        QVERIFY2(brightest < 60, qPrintable(QString::number(brightest)));
        host.destroy();
        QVERIFY(endsWithZero(*saver, 10000));
    }

    // A host that cannot take the preview (no window, or one that holds no
    // children) ends preview mode at once: the preview never sits on the
    // desktop as a window of its own.
    void hostsThatCannotTakeThePreviewEndItAtOnce_data()
    {
        QTest::addColumn<QString>("handle");
        QTest::newRow("0") << "0";
        QTest::newRow("abc") << "abc";
        QTest::newRow("too wide") << "4294967296";
        QTest::newRow("input-only window") << "input-only";
    }

    void hostsThatCannotTakeThePreviewEndItAtOnce()
    {
        QFETCH(QString, handle);
        XSession session({"640x480x24"}, false);
        QVERIFY(session.isReady());
        HostWindow host(session.display(), 200, 150, XCB_WINDOW_CLASS_INPUT_ONLY);
        if (handle == QLatin1String("input-only"))
            handle = QString::number(host.id());
        std::unique_ptr<QProcess> saver = session.startSaver({QStringLiteral("/p"), handle});
        QVERIFY(endsWithZero(*saver, 15000));
        QVERIFY(host.children().isEmpty());
    }

    // Another program's requests are answered at any moment of the
    // preview's drawing: it never holds the server. The preview is stopped
    // at moments spread over its frames; a hold (a grab) taken by a stopped
    // process is never let go, and the question would never be answered.
    void neverHoldsTheServerWhileItDraws()
    {
        XSession session({"1280x720x24"}, false);
        QVERIFY(session.isReady());
        // Large, so that drawing a frame takes much of each 40 ms.
        HostWindow host(session.display(), 1200, 660);
        std::unique_ptr<QProcess> saver = session.startSaver({QStringLiteral("/p"), QString::number(host.id())});
        KORVANEL_TRY_VERIFY(host.brightest() > 24, 20000);

        xcb_connection_t *other = xcb_connect(session.display().toLatin1().constData(), nullptr);
        QVERIFY(!xcb_connection_has_error(other));
        const pid_t pid = pid_t(saver->processId());
        int unanswered = 0;
        for (int stop = 0; stop < 20; ++stop) {
            // 47 ms apart: each stop falls at another moment of a frame.
            QTest::qWait(47);
            ::kill(pid, SIGSTOP);
            const unsigned int question = xcb_get_input_focus(other).sequence;
            xcb_flush(other);
            void *answer = nullptr;
            QElapsedTimer waiting;
            waiting.start();
            while (!xcb_poll_for_reply(other, question, &answer, nullptr) && waiting.elapsed() < 5000)
                QThread::msleep(1);
            ::kill(pid, SIGCONT);
            if (!answer) {
                ++unanswered;
                xcb_discard_reply(other, question); // it comes once the preview goes on
            }
            std::free(answer);
        }
        xcb_disconnect(other);
        QCOMPARE(unanswered, 0);
        host.destroy();
        QVERIFY(endsWithZero(*saver, 10000));
    }

    // Every true-colour screen format: the preview draws in its canvas,
    // converting its frames where the screen's format is not the view's,
    // and a host destroyed while it draws ends it with 0, never a crash. The
    // still picture (of a view whose OpenGL is too old) shows the logo's
    // yellow: a format read wrongly shows other colours.
    void everyScreenFormat_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("15 bits") << "640x360x15";
        QTest::newRow("16 bits") << "640x360x16";
        QTest::newRow("24 bits") << "640x360x24";
        QTest::newRow("30 bits") << "640x360x30";
    }

    void everyScreenFormat()
    {
        QFETCH(QString, screen);
        XSession session({screen}, false);
        QVERIFY(session.isReady());
        {
            HostWindow host(session.display(), 320, 180);
            QProcess still;
            QProcessEnvironment environment = session.environment();
            environment.insert(QStringLiteral("MESA_GL_VERSION_OVERRIDE"), QStringLiteral("1.4"));
            still.setProcessEnvironment(environment);
            still.setProcessChannelMode(QProcess::ForwardedChannels);
            still.start(QStringLiteral(KORVANEL_EXECUTABLE), {QStringLiteral("/p"), QString::number(host.id())});
            const auto count = [&host](auto isColour) {
                const QImage shown = host.picture();
                int pixels = 0;
                for (int y = 0; y < shown.height(); ++y)
                    for (int x = 0; x < shown.width(); ++x)
                        pixels += isColour(shown.pixel(x, y)) ? 1 : 0;
                return pixels;
            };
            const auto yellow = [](QRgb p) { return qRed(p) > 150 && qGreen(p) > 100 && qBlue(p) < 100; };
            const auto blueish = [](QRgb p) { return qBlue(p) > qRed(p) + 60; };
            KORVANEL_TRY_VERIFY(count(yellow) > 500, 20000);
            QCOMPARE(count(blueish), 0);
            host.destroy();
            QVERIFY(endsWithZero(still, 10000));
        }
        for (int run = 0; run < 3; ++run) {
            HostWindow host(session.display(), 320, 180);
            std::unique_ptr<QProcess> saver = session.startSaver({QStringLiteral("/p"), QString::number(host.id())});
            KORVANEL_TRY_VERIFY(host.brightest() > 24, 20000);
            // A moment later each run, somewhere else in a frame.
            QTest::qWait(17 * run);
            host.destroy();
            QVERIFY(endsWithZero(*saver, 10000));
        }
    }

    // The preview's canvas gone while its host's id still names a window:
    // the host destroyed the windows inside it and stayed, or the host's
    // client ended and another client's new window took its id. The preview
    // ends as when its host goes.
    void endsWithItsCanvas_data()
    {
        QTest::addColumn<bool>("reused");
        QTest::newRow("windows inside the host destroyed") << false;
        QTest::newRow("the host's id taken by another client") << true;
    }

    void endsWithItsCanvas()
    {
        QFETCH(bool, reused);
        XSession session({"640x480x24"}, false);
        QVERIFY(session.isReady());
        auto host = std::make_unique<HostWindow>(session.display(), 200, 150);
        const quint32 id = host->id();
        std::unique_ptr<QProcess> saver = session.startSaver({QStringLiteral("/p"), QString::number(id)});
        KORVANEL_TRY_VERIFY(host->brightest() > 24, 20000);
        QElapsedTimer sinceGone;
        if (reused) {
            host.reset(); // its client ends, and its windows with it
            host = std::make_unique<HostWindow>(session.display(), 200, 150);
            if (host->id() != id)
                QSKIP("the server gave the new client's window another id");
        } else {
            host->destroyChildren();
        }
        sinceGone.start();
        QVERIFY(endsWithZero(*saver, 10000));
        QVERIFY(sinceGone.elapsed() < 3000); // one host check a second, plus slack for a loaded machine
    }

    // A server in an IPC namespace of its own (a sandbox, a container)
    // holding a segment of zeros where ours would be: the host shows our
    // picture, never that memory. Over the server's socket the frames go by
    // file descriptor and no segment is named; over TCP a segment is named
    // by its id, and the server's attach of its own one must be found out.
    void aServerInAnotherIpcNamespace_data()
    {
        QTest::addColumn<bool>("tcp");
        QTest::newRow("over the server's socket") << false;
        QTest::newRow("over TCP") << true;
    }

    void aServerInAnotherIpcNamespace()
    {
        QFETCH(bool, tcp);
        if (geteuid() != 0)
            QSKIP("needs root to make IPC namespaces");
        // Frame-sized for the host below: the server checks the size.
        OwnServer server(tcp, QStringLiteral("ipcmk -M 4000000 >/dev/null"));
        QVERIFY(server.isReady());
        HostWindow host(server.display(), 400, 300);
        QProcess saver;
        saver.setProcessEnvironment(server.environment());
        saver.setProcessChannelMode(QProcess::ForwardedChannels);
        saver.start(QStringLiteral("unshare"), {QStringLiteral("--ipc"), QStringLiteral(KORVANEL_EXECUTABLE),
                                                QStringLiteral("/p"), QString::number(host.id())});
        KORVANEL_TRY_VERIFY(host.brightest() > 24, 20000);
        host.destroy();
        QVERIFY(endsWithZero(saver, 10000));
    }

    // No System V segment of the preview's outlives it, however it ends: a
    // segment stays in the system until it is marked for removal, and a
    // server in another IPC namespace would take its id for another's. The
    // frames go through memory shared by descriptor over the server's
    // socket, and through none over TCP; the only segments are the software
    // rasterizer's own for its surfaces, each marked for removal as soon as
    // it is attached. Traced through its start and a resize, and killed at
    // moments across its start and a resize.
    void noSegmentOutlivesIt_data()
    {
        QTest::addColumn<bool>("tcp");
        QTest::newRow("over the server's socket") << false;
        QTest::newRow("over TCP") << true;
    }

    void noSegmentOutlivesIt()
    {
        QFETCH(bool, tcp);
        OwnServer server(tcp);
        QVERIFY(server.isReady());
        {
            HostWindow host(server.display(), 320, 180);
            QTemporaryDir folder;
            const QString log = folder.filePath(QStringLiteral("strace.log"));
            QProcess traced;
            traced.setProcessEnvironment(server.environment());
            traced.start(QStringLiteral("strace"), {QStringLiteral("-qq"), QStringLiteral("-o"), log,
                                                    QStringLiteral("-e"), QStringLiteral("trace=shmget,shmat,shmctl,memfd_create,writev,sendmsg,recvmsg,read,poll"),
                                                    QStringLiteral(KORVANEL_EXECUTABLE), QStringLiteral("/p"),
                                                    QString::number(host.id())});
            QVERIFY(traced.waitForStarted(5000));
            KORVANEL_TRY_VERIFY(host.brightest() > 24, 30000);
            host.resize(300, 200);
            KORVANEL_TRY_COMPARE(host.sizeOf(host.children().value(0)), QSize(300, 200), 10000);
            KORVANEL_TRY_VERIFY(host.brightest() > 24, 10000);
            host.destroy();
            QVERIFY(traced.waitForFinished(10000));
            QFile file(log);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray calls = file.readAll();
            // "shmget(...) = id", and the next two calls "shmat(id, ...)"
            // and "shmctl(id, IPC_RMID, NULL)": nothing in between, no
            // request to the server above all. (Of the main thread, which
            // makes them all.)
            QByteArrayList lines;
            for (const QByteArray &line : calls.split('\n'))
                if (!line.isEmpty() && !line.startsWith("---") && !line.startsWith("+++"))
                    lines << line;
            for (int i = 0; i < lines.size(); ++i) {
                if (!lines.at(i).startsWith("shmget("))
                    continue;
                const QByteArray id = lines.at(i).mid(lines.at(i).lastIndexOf(' ') + 1);
                QVERIFY2(i + 2 < lines.size() && lines.at(i + 1).startsWith("shmat(" + id + ',')
                             && lines.at(i + 2).startsWith("shmctl(" + id + ", IPC_RMID"),
                         calls.constData());
            }
            // One frame's memory at each size, over the socket.
            QCOMPARE(calls.count("memfd_create(\"korvanel-frame\""), tcp ? 0 : 2);
        }
        QList<qint64> killed;
        for (int at = 0; at <= 1200; at += 100) {
            HostWindow host(server.display(), 320, 180);
            QProcess saver;
            saver.setProcessEnvironment(server.environment());
            saver.start(QStringLiteral(KORVANEL_EXECUTABLE), {QStringLiteral("/p"), QString::number(host.id())});
            QVERIFY(saver.waitForStarted(5000));
            // From 600 ms on, around a resize the preview takes up within
            // a second.
            QTest::qWait(std::min(at, 600));
            if (at >= 600)
                host.resize(200 + at / 10, 150);
            QTest::qWait(at - std::min(at, 600));
            killed << saver.processId();
            ::kill(pid_t(saver.processId()), at % 200 == 0 ? SIGKILL : SIGTERM);
            QVERIFY(saver.waitForFinished(5000));
        }
        for (const Segment &segment : segments())
            QVERIFY2(!killed.contains(segment.creator), qPrintable(QStringLiteral("segment %1 left").arg(segment.id)));
    }

    void runsAsAnXScreenSaverHack()
    {
        // The command line the README gives for XScreenSaver, which passes
        // the window in XSCREENSAVER_WINDOW, in hexadecimal.
        XSession session({"640x480x24"}, false);
        QVERIFY(session.isReady());
        HostWindow host(session.display(), 240, 160);
        QProcess hack;
        QProcessEnvironment environment = session.environment();
        environment.insert(QStringLiteral("XSCREENSAVER_WINDOW"), QStringLiteral("0x%1").arg(host.id(), 0, 16));
        hack.setProcessEnvironment(environment);
        hack.start(QStringLiteral("sh"), {QStringLiteral("-c"),
                                          QStringLiteral("exec '%1' /p $(printf %d \"$XSCREENSAVER_WINDOW\")")
                                              .arg(QStringLiteral(KORVANEL_EXECUTABLE))});
        KORVANEL_TRY_COMPARE(host.children().size(), 1, 15000);
        KORVANEL_TRY_COMPARE(session.geometry(host.children().first()).size(), QSize(240, 160), 10000);
        ::kill(pid_t(hack.processId()), SIGTERM);
        QVERIFY(hack.waitForFinished(2000));
    }

    void sigtermEndsThePreviewPromptly()
    {
        // XScreenSaver stops a hack with SIGTERM.
        XSession session({"640x480x24"}, false);
        QVERIFY(session.isReady());
        HostWindow host(session.display(), 200, 150);
        std::unique_ptr<QProcess> saver = session.startSaver({QStringLiteral("/p"), QString::number(host.id())});
        KORVANEL_TRY_COMPARE(host.children().size(), 1, 15000);
        ::kill(pid_t(saver->processId()), SIGTERM);
        QVERIFY(saver->waitForFinished(2000));
    }
};

KORVANEL_TEST_MAIN(TestPreviewMode)
#include "tst_previewmode.moc"
