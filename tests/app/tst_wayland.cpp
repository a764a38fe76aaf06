// The toolkit's platform plugin chosen from the session's environment:
// Wayland wherever a compositor's socket is there, X11 only as its fallback,
// the user's choice and GNOME's left alone.

#include "testmain.h"
#include "wayland.h"

#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

using platform::wayland::Session;

// Checks how a described session is turned into the toolkit's list of platform plugins and into
// the path of the compositor's socket. One temporary folder, shared by the test functions, plays
// the session's runtime folder. It is filled once, before the tests, with a bound socket, a plain
// file and a subfolder, and the table's rows refer to these by name. Each row becomes a Session
// built by hand, so the outcome doesn't hang on the environment the test itself runs in.
class TestWayland : public QObject
{
    Q_OBJECT

    QTemporaryDir m_runtime; // the session's XDG_RUNTIME_DIR

    // A Unix socket bound at that path in the runtime folder, as a
    // compositor's; nothing listens on it, which the choice never asks.
    bool bindSocket(const QString &name)
    {
        const QByteArray path = QFile::encodeName(m_runtime.filePath(name));
        // Zeroed, because the copy below leaves out the path's terminating null: the bytes after
        // it end the string.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Refuses a path that would leave no byte for the null. With the 108 bytes Linux has here,
        // 107 characters fit and 108 do not.
        if (path.size() >= int(sizeof address.sun_path))
            return false;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // It is bind that makes the socket's entry in the folder. It fails if the name is already
        // taken, so each name can be bound just once per run.
        const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
        // Closing the descriptor leaves the entry on disk, so the path still names a socket when
        // the rows are run.
        if (fd >= 0)
            ::close(fd);
        return bound;
    }

private slots:
    // Qt Test calls this once before the other test functions and skips them if a check here
    // fails. No entry named wayland-9 is made: the rows use that name for a missing socket.
    void initTestCase()
    {
        QVERIFY(m_runtime.isValid());
        QVERIFY(bindSocket(QStringLiteral("wayland-1")));
        QFile file(m_runtime.filePath(QStringLiteral("wayland-file")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(QDir(m_runtime.path()).mkdir(QStringLiteral("wayland-folder")));
    }

    void platformPlugins_data()
    {
        QTest::addColumn<bool>("platformChosen");
        QTest::addColumn<QByteArray>("desktop");        // XDG_CURRENT_DESKTOP
        QTest::addColumn<QByteArray>("sessionDesktop"); // XDG_SESSION_DESKTOP
        QTest::addColumn<QByteArray>("sessionType");
        QTest::addColumn<QString>("waylandDisplay"); // %R: the runtime folder's path
        QTest::addColumn<bool>("runtimeFolder");     // XDG_RUNTIME_DIR set
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("plugins"); // empty: the toolkit chooses alone

        // Values go in the order of the columns above, and their types must match. A bare literal
        // is stored as a QString, which suits waylandDisplay; the byte array columns need the
        // explicit QByteArray.
        QTest::newRow("sway from a text console, no X11")
            << false << QByteArray("sway") << QByteArray() << QByteArray("tty") << "wayland-1" << true << QByteArray() << QByteArray("wayland");
        // Differs from the row before only in the X11 display, which adds xcb behind wayland. The
        // toolkit tries such a list from left to right.
        QTest::newRow("sway from a text console, with Xwayland")
            << false << QByteArray("sway") << QByteArray() << QByteArray("tty") << "wayland-1" << true << QByteArray(":0") << QByteArray("wayland;xcb");
        QTest::newRow("no session type, no desktop")
            << false << QByteArray() << QByteArray() << QByteArray() << "wayland-1" << true << QByteArray() << QByteArray("wayland");
        QTest::newRow("a session that says X11")
            << false << QByteArray() << QByteArray() << QByteArray("x11") << "wayland-1" << true << QByteArray(":0") << QByteArray("wayland;xcb");
        QTest::newRow("Wayland session, with Xwayland")
            << false << QByteArray("sway") << QByteArray("sway") << QByteArray("wayland") << "wayland-1" << true << QByteArray(":1") << QByteArray("wayland;xcb");
        QTest::newRow("absolute WAYLAND_DISPLAY, no runtime folder")
            << false << QByteArray() << QByteArray() << QByteArray("tty") << "%R/wayland-1" << false << QByteArray() << QByteArray("wayland");
        // Without a runtime folder a relative name leads to no socket, though wayland-1 does exist
        // in the test's folder.
        QTest::newRow("relative WAYLAND_DISPLAY, no runtime folder")
            << false << QByteArray() << QByteArray() << QByteArray("tty") << "wayland-1" << false << QByteArray(":0") << QByteArray();
        QTest::newRow("WAYLAND_DISPLAY names nothing there")
            << false << QByteArray() << QByteArray() << QByteArray("tty") << "wayland-9" << true << QByteArray(":0") << QByteArray();
        // Here and in the next row the path exists but isn't a socket, so existence alone must not
        // select Wayland.
        QTest::newRow("WAYLAND_DISPLAY names a file")
            << false << QByteArray() << QByteArray() << QByteArray("tty") << "wayland-file" << true << QByteArray(":0") << QByteArray();
        QTest::newRow("WAYLAND_DISPLAY names a folder")
            << false << QByteArray() << QByteArray() << QByteArray("tty") << "wayland-folder" << true << QByteArray(":0") << QByteArray();
        QTest::newRow("X11 session")
            << false << QByteArray("XFCE") << QByteArray() << QByteArray("x11") << QString() << true << QByteArray(":0") << QByteArray();
        QTest::newRow("text console, no display at all")
            << false << QByteArray() << QByteArray() << QByteArray("tty") << QString() << true << QByteArray() << QByteArray();
        // The session type is enough without a socket: the same missing wayland-9 under "tty"
        // gives an empty list above.
        QTest::newRow("Wayland session, its socket not found, with Xwayland")
            << false << QByteArray("KDE") << QByteArray() << QByteArray("wayland") << "wayland-9" << true << QByteArray(":0") << QByteArray("wayland;xcb");
        QTest::newRow("Wayland session, its socket not found, no X11")
            << false << QByteArray("KDE") << QByteArray() << QByteArray("wayland") << QString() << true << QByteArray() << QByteArray("wayland");
        // Socket and session type both speak for Wayland, yet GNOME as one entry of the
        // colon-separated list keeps the result empty.
        QTest::newRow("GNOME on Wayland")
            << false << QByteArray("ubuntu:GNOME") << QByteArray() << QByteArray("wayland") << "wayland-1" << true << QByteArray(":0") << QByteArray();
        QTest::newRow("GNOME by its session desktop")
            << false << QByteArray() << QByteArray("gnome") << QByteArray("wayland") << "wayland-1" << true << QByteArray(":0") << QByteArray();
        QTest::newRow("the user chose, in a Wayland session")
            << true << QByteArray("sway") << QByteArray() << QByteArray("wayland") << "wayland-1" << true << QByteArray(":0") << QByteArray();
        QTest::newRow("the user chose, from a text console")
            << true << QByteArray() << QByteArray() << QByteArray("tty") << "wayland-1" << true << QByteArray() << QByteArray();
    }

    void platformPlugins()
    {
        QFETCH(bool, platformChosen);
        QFETCH(QByteArray, desktop);
        QFETCH(QByteArray, sessionDesktop);
        QFETCH(QByteArray, sessionType);
        QFETCH(QString, waylandDisplay);
        QFETCH(bool, runtimeFolder);
        QFETCH(QByteArray, display);
        Session session;
        session.platformChosen = platformChosen;
        session.currentDesktop = desktop;
        session.sessionDesktop = sessionDesktop;
        session.sessionType = sessionType;
        // Only the absolute row holds %R, which becomes the folder's path, as in /tmp/x/wayland-1;
        // other names pass unchanged.
        session.waylandDisplay = QFile::encodeName(QString(waylandDisplay).replace(QLatin1String("%R"), m_runtime.path()));
        if (runtimeFolder)
            session.runtimeFolder = QFile::encodeName(m_runtime.path());
        session.x11Display = display;
        QTEST(platform::wayland::platformPlugins(session), "plugins");
    }

    // The socket's path as the Wayland client library makes it.
    void compositorSocket()
    {
        Session session;
        session.runtimeFolder = QFile::encodeName(m_runtime.path());
        session.waylandDisplay = "wayland-1";
        const QByteArray path = QFile::encodeName(m_runtime.filePath(QStringLiteral("wayland-1")));
        QCOMPARE(platform::wayland::compositorSocket(session), path);
        // With an absolute display name and the runtime folder cleared, the expected path can come
        // from the display name alone.
        session.waylandDisplay = path;
        session.runtimeFolder.clear();
        QCOMPARE(platform::wayland::compositorSocket(session), path);
    }
};

// Expands to main, which redirects the settings folder before it builds the application object.
// The moc output is included after the class because Q_OBJECT stands in a source file.
KORVANEL_TEST_MAIN(TestWayland)
#include "tst_wayland.moc"
