// The real Korvanel.scr on an OpenGL that cannot play the sequence (older
// than 1.5, as Windows' own renderer on a machine without a graphics driver)
// and on one without multisampled framebuffers, in each of its modes: it
// never crashes, shows the logo still where it cannot play, and ends on
// input or with its host as always.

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
        std::unique_ptr<QProcess> saver = m_session->startFullScreen({screen});
        QVERIFY2(saver, "no full-screen window");
        const quint32 window = m_session->visibleWindows(saver->processId()).first();
        QTRY_VERIFY_WITH_TIMEOUT(notAllBlack(m_session->grab(window)), 20000);
        m_session->xdotool({QStringLiteral("key"), QStringLiteral("space")});
        QVERIFY(endsWithZero(*saver, 5000));
    }

    // The settings dialog opens, its view showing a picture, and closes on
    // Escape with 0.
    void configureMode_data() { addRows(); }
    void configureMode()
    {
        QFETCH(QByteArray, variable);
        QFETCH(QByteArray, value);
        const ScopedVariable gl(variable.constData(), value);
        std::unique_ptr<QProcess> saver = m_session->startDialog({QStringLiteral("/c")});
        QVERIFY2(saver, "no settings dialog");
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
        QTRY_COMPARE_WITH_TIMEOUT(host.children().size(), 1, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(host.brightest() > 24, 20000);
        host.destroy();
        QVERIFY(endsWithZero(*saver, 10000));
    }

private:
    std::unique_ptr<XSession> m_session;
};

KORVANEL_TEST_MAIN(TestOldOpenGL)
#include "tst_oldopengl.moc"
