// The platform layer on X11: the preview host operations against real X
// windows, and the machine facts read from /proc and /sys.

#include "platform.h"
#include "testmain.h"

#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>

// A host window as another client would own it: created on a connection of
// its own, like the screen-saver host's preview box.
class HostWindow
{
public:
    HostWindow(int width, int height)
        : m_connection(xcb_connect(nullptr, nullptr))
    {
        xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 10, 20,
                          quint16(width), quint16(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          screen->root_visual, 0, nullptr);
        xcb_map_window(m_connection, m_window);
        xcb_aux_sync();
    }
    ~HostWindow()
    {
        destroy();
        xcb_disconnect(m_connection);
    }
    void destroy()
    {
        if (m_window) {
            xcb_destroy_window(m_connection, m_window);
            m_window = 0;
            xcb_aux_sync();
        }
    }
    xcb_window_t id() const { return m_window; }

    // The parent of window, as this client sees it.
    xcb_window_t parentOf(xcb_window_t window)
    {
        xcb_query_tree_reply_t *reply =
            xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr);
        const xcb_window_t parent = reply ? reply->parent : 0;
        std::free(reply);
        return parent;
    }

private:
    // A round trip: every request so far has reached the server.
    void xcb_aux_sync() { std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr)); }

    xcb_connection_t *m_connection;
    xcb_window_t m_window = 0;
};

class TestPlatform : public QObject
{
    Q_OBJECT

private slots:
    void hostOperationsOnALiveWindow()
    {
        HostWindow host(320, 200);
        QVERIFY(platform::hostExists(host.id()));
        QCOMPARE(platform::hostClientSize(host.id()), QSize(320, 200));

        QWidget child;
        QVERIFY(platform::reparentIntoHost(child.winId(), host.id()));
        QCOMPARE(host.parentOf(xcb_window_t(child.winId())), host.id());
    }

    void hostOperationsAfterTheWindowIsGone()
    {
        HostWindow host(64, 48);
        const platform::HostHandle id = host.id();
        host.destroy();
        QVERIFY(!platform::hostExists(id));
        QCOMPARE(platform::hostClientSize(id), QSize(0, 0));
        QWidget child;
        QVERIFY(!platform::reparentIntoHost(child.winId(), id));
    }

    void handlesThatNameNoWindow_data()
    {
        QTest::addColumn<quint64>("handle");
        QTest::newRow("0") << quint64(0);
        QTest::newRow("unused id") << quint64(0x1ffffff0);
        QTest::newRow("wider than an X id") << quint64(0xffffffffu);
    }

    void handlesThatNameNoWindow()
    {
        QFETCH(quint64, handle);
        QVERIFY(!platform::hostExists(handle));
        QCOMPARE(platform::hostClientSize(handle), QSize(0, 0));
    }

    void machineFacts()
    {
        // Values depend on the machine; they must at least be plausible.
        QVERIFY(platform::processorBrand() == platform::processorBrand().trimmed());
        QVERIFY(platform::processorClockMHz() >= 0);
        const qint64 usable = platform::usableMemoryBytes();
        QVERIFY(usable > 64LL * 1024 * 1024);
        const qint64 installed = platform::installedMemoryKiB();
        if (installed >= 0)
            QVERIFY(installed * 1024 >= usable / 2);
    }
};

KORVANEL_TEST_MAIN(TestPlatform)
#include "tst_platform.moc"
