// The real Korvanel.scr on an OpenGL that cannot play the sequence (older
// than 1.5, as Windows' own renderer on a machine without a graphics driver),
// on one without multisampled framebuffers and with no OpenGL context at all
// (an X server without GLX), in each of its modes: it
// never crashes, shows the logo still where it cannot play, and ends on
// input or with its host as always. And on a 16-bit screen, where the
// toolkit's composition would hide the sequence, it draws.

#include "hostwindow.h"
#include "testmain.h"
#include "xsession.h"

namespace {

const QRect screen(0, 0, 1280, 720);

// Sets an environment variable for the programs the test starts, and
// takes it away again.
class ScopedVariable
{
public:
    ScopedVariable(const char *name, const QByteArray &value)
        : m_name(name)
    {
        if (!value.isEmpty())
            qputenv(name, value);
    }
    ~ScopedVariable() { qunsetenv(m_name); }

private:
    const char *m_name;
};

} // namespace

class TestOldOpenGL : public QObject
{
    Q_OBJECT

    static void addRows()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("OpenGL 1.1") << QByteArray("MESA_GL_VERSION_OVERRIDE") << QByteArray("1.1");
        QTest::newRow("OpenGL 1.4") << QByteArray("MESA_GL_VERSION_OVERRIDE") << QByteArray("1.4");
        QTest::newRow("no multisampled framebuffer")
            << QByteArray("MESA_EXTENSION_OVERRIDE")
            << QByteArray("-GL_EXT_framebuffer_multisample -GL_ARB_framebuffer_object -GL_ARB_texture_multisample");
        QTest::newRow("no OpenGL context") << QByteArray("QT_XCB_GL_INTEGRATION") << QByteArray("none");
    }

private slots:
    void initTestCase()
    {
        m_session = std::make_unique<XSession>();
        QVERIFY(m_session->isReady());
    }

    void cleanupTestCase() { m_session.reset(); }

    // Full screen, with a picture; a key ends it with 0.
    void runMode_data() { addRows(); }
    void runMode()
    {
        QFETCH(QByteArray, variable);
        QFETCH(QByteArray, value);
        const ScopedVariable gl(variable.constData(), value);
        QList<quint32> windows;
        std::unique_ptr<QProcess> saver = m_session->startFullScreen({screen}, &windows);
        QVERIFY2(saver, "no full-screen window");
        KORVANEL_TRY_VERIFY(notAllBlack(m_session->grab(windows.first())), 20000);
        m_session->xdotool({QStringLiteral("key"), QStringLiteral("space")});
        QVERIFY(endsWithZero(*saver, 5000));
    }

    // The settings dialog opens and draws, and closes on Escape with 0.
    void configureMode_data() { addRows(); }
    void configureMode()
    {
        QFETCH(QByteArray, variable);
        QFETCH(QByteArray, value);
        const ScopedVariable gl(variable.constData(), value);
        quint32 dialog = 0;
        std::unique_ptr<QProcess> saver = m_session->startDialog({QStringLiteral("/c")}, &dialog);
        QVERIFY2(saver, "no settings dialog");
        // Drawn at all: a window the toolkit cannot compose stays black.
        KORVANEL_TRY_VERIFY(notAllBlack(m_session->grab(dialog)), 20000);
        m_session->xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        QVERIFY(endsWithZero(*saver, 5000));
    }

    // The preview shows a picture in its host and ends with it.
    void previewMode_data() { addRows(); }
    void previewMode()
    {
        QFETCH(QByteArray, variable);
        QFETCH(QByteArray, value);
        const ScopedVariable gl(variable.constData(), value);
        HostWindow host(m_session->display(), 320, 180);
        std::unique_ptr<QProcess> saver = m_session->startSaver({QStringLiteral("/p"), QString::number(host.id())});
        KORVANEL_TRY_COMPARE(host.children().size(), 1, 15000);
        KORVANEL_TRY_VERIFY(host.brightest() > 24, 20000);
        host.destroy();
        QVERIFY(endsWithZero(*saver, 10000));
    }

    // A 16-bit screen: the intro shows in each mode.
    void sixteenBitScreen_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("run") << QStringLiteral("/s");
        QTest::newRow("configure") << QStringLiteral("/c");
        QTest::newRow("preview") << QStringLiteral("/p");
    }

    void sixteenBitScreen()
    {
        QFETCH(QString, mode);
        const XSession session({QStringLiteral("1280x720x16")});
        QVERIFY(session.isReady());
        std::unique_ptr<QProcess> saver;
        if (mode == QLatin1String("/p")) {
            // The host goes while the preview draws, as when another saver
            // is chosen in the settings of a desktop. On this screen the
            // software driver crashed now and then when the host went in
            // the middle of a frame: one try in ten or so, hence several
            // hosts, at a size whose frames take long.
            for (int i = 0; i < 5; ++i) {
                HostWindow host(session.display(), 640, 480);
                saver = session.startSaver({mode, QString::number(host.id())});
                KORVANEL_TRY_VERIFY(host.brightest() > 24, 20000);
                host.destroy();
                QVERIFY(endsWithZero(*saver, 5000));
            }
            return;
        }
        if (mode == QLatin1String("/s")) {
            QList<quint32> windows;
            saver = session.startFullScreen({screen}, &windows);
            QVERIFY2(saver, "no full-screen window");
            KORVANEL_TRY_VERIFY(notAllBlack(session.grab(windows.first())), 20000);
        } else {
            quint32 dialog = 0;
            saver = session.startDialog({mode}, &dialog);
            QVERIFY2(saver, "no settings dialog");
            // The live view, at the top of the dialog, inside its margins.
            KORVANEL_TRY_VERIFY(notAllBlack(session.grab(dialog).copy(20, 20, 200, 120)), 20000);
        }
        session.xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        QVERIFY(endsWithZero(*saver, 5000));
    }

private:
    std::unique_ptr<XSession> m_session;
};

KORVANEL_TEST_MAIN(TestOldOpenGL)
#include "tst_oldopengl.moc"
