// Preview mode end to end: Korvanel.scr /p <window id> draws inside a host
// window that the test owns, as the screen-saver host's preview box would.

#include "testmain.h"
#include "hostwindow.h"
#include "xsession.h"

#include <QElapsedTimer>
#include <QThread>

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <csignal>
#include <cstdlib>
#include <vector>

class TestPreviewMode : public QObject
{
    Q_OBJECT

private slots:
    void drawsInsideTheHostAndEndsWithIt()
    {
        XSession session({"1280x720x24"}, false);
        QVERIFY(session.isReady());
        HostWindow host(session.display(), 320, 180);
        std::unique_ptr<QProcess> saver = session.startSaver({QStringLiteral("/p"), QString::number(host.id())});

        QTRY_COMPARE_WITH_TIMEOUT(host.children().size(), 1, 15000);
        const quint32 view = host.children().first();
        QTRY_COMPARE_WITH_TIMEOUT(session.geometry(view).size(), QSize(320, 180), 10000);
        QCOMPARE(session.geometry(view).topLeft(), QPoint(40, 30)); // at the host's origin

        // The intro fades in over 4.5 s; by then the view shows the picture.
        QTRY_VERIFY_WITH_TIMEOUT(notAllBlack(session.grab(host.id())), 20000);

        QElapsedTimer sinceGone;
        host.destroy();
        sinceGone.start();
        QVERIFY(endsWithZero(*saver, 10000));
        qInfo("ended %lld ms after the host was destroyed", sinceGone.elapsed());
        QVERIFY(sinceGone.elapsed() < 3000); // one host check a second, plus slack for a loaded machine
    }

    // The host's box resized after the preview started, larger and then
    // smaller: the preview fills it again, at its origin.
    void followsTheHostsSize()
    {
        XSession session({"1280x720x24"}, false);
        QVERIFY(session.isReady());
        HostWindow host(session.display(), 200, 150);
        std::unique_ptr<QProcess> saver = session.startSaver({QStringLiteral("/p"), QString::number(host.id())});
        QTRY_COMPARE_WITH_TIMEOUT(host.children().size(), 1, 15000);
        const quint32 view = host.children().first();
        QTRY_COMPARE_WITH_TIMEOUT(session.geometry(view).size(), QSize(200, 150), 10000);

        for (const QSize size : {QSize(640, 480), QSize(160, 120)}) {
            host.resize(size.width(), size.height());
            QTRY_COMPARE_WITH_TIMEOUT(session.geometry(view).size(), size, 10000);
            QCOMPARE(session.geometry(view).topLeft(), QPoint(40, 30));
        }
        QTRY_VERIFY_WITH_TIMEOUT(host.brightest() > 24, 20000); // still drawing, at the new size

        host.destroy();
        QVERIFY(endsWithZero(*saver, 10000));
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
        QTRY_VERIFY_WITH_TIMEOUT(host.brightest() > 24, 20000);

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
        QTRY_COMPARE_WITH_TIMEOUT(host.children().size(), 1, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(session.geometry(host.children().first()).size(), QSize(240, 160), 10000);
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
        QTRY_COMPARE_WITH_TIMEOUT(host.children().size(), 1, 15000);
        ::kill(pid_t(saver->processId()), SIGTERM);
        QVERIFY(saver->waitForFinished(2000));
    }
};

KORVANEL_TEST_MAIN(TestPreviewMode)
#include "tst_previewmode.moc"
