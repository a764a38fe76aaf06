// Preview mode end to end: Korvanel.scr /p <window id> draws inside a host
// window that the test owns, as the screen-saver host's preview box would.

#include "testmain.h"
#include "xsession.h"

#include <QElapsedTimer>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>

// The host: an X window on a connection of the test's own.
class Host
{
public:
    Host(const QString &display, int width, int height)
        : m_connection(xcb_connect(display.toLatin1().constData(), nullptr))
    {
        xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_window = xcb_generate_id(m_connection);
        const quint32 black = screen->black_pixel;
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 40, 30, quint16(width),
                          quint16(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL,
                          &black);
        xcb_map_window(m_connection, m_window);
        sync();
    }
    ~Host()
    {
        destroy();
        xcb_disconnect(m_connection);
    }
    quint32 id() const { return m_window; }
    void destroy()
    {
        if (m_window) {
            xcb_destroy_window(m_connection, m_window);
            m_window = 0;
            sync();
        }
    }
    QList<quint32> children()
    {
        QList<quint32> ids;
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_window), nullptr);
        if (tree) {
            const xcb_window_t *child = xcb_query_tree_children(tree);
            for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
                ids << child[i];
            std::free(tree);
        }
        return ids;
    }

private:
    void sync() { std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr)); }

    xcb_connection_t *m_connection;
    xcb_window_t m_window = 0;
};

static bool notAllBlack(const QImage &image)
{
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (qGray(image.pixel(x, y)) > 24)
                return true;
    return false;
}

class TestPreviewMode : public QObject
{
    Q_OBJECT

private slots:
    void drawsInsideTheHostAndEndsWithIt()
    {
        XSession session({"1280x720x24"}, false);
        QVERIFY(session.isReady());
        Host host(session.display(), 320, 180);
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

    void handlesThatNameNoWindowEndAfterASecond_data()
    {
        QTest::addColumn<QString>("handle");
        QTest::newRow("0") << "0";
        QTest::newRow("abc") << "abc";
        QTest::newRow("too wide") << "4294967296";
    }

    void handlesThatNameNoWindowEndAfterASecond()
    {
        QFETCH(QString, handle);
        XSession session({"640x480x24"}, false);
        QVERIFY(session.isReady());
        QElapsedTimer sinceStart;
        sinceStart.start();
        std::unique_ptr<QProcess> saver = session.startSaver({QStringLiteral("/p"), handle});
        QVERIFY(endsWithZero(*saver, 15000));
        QVERIFY2(sinceStart.elapsed() >= 900, "ended before its first host check");
    }

    void runsAsAnXScreenSaverHack()
    {
        // The command line the README gives for XScreenSaver, which passes
        // the window in XSCREENSAVER_WINDOW, in hexadecimal.
        XSession session({"640x480x24"}, false);
        QVERIFY(session.isReady());
        Host host(session.display(), 240, 160);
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
        Host host(session.display(), 200, 150);
        std::unique_ptr<QProcess> saver = session.startSaver({QStringLiteral("/p"), QString::number(host.id())});
        QTRY_COMPARE_WITH_TIMEOUT(host.children().size(), 1, 15000);
        ::kill(pid_t(saver->processId()), SIGTERM);
        QVERIFY(saver->waitForFinished(2000));
    }
};

KORVANEL_TEST_MAIN(TestPreviewMode)
#include "tst_previewmode.moc"
