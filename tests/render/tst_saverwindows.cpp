// The saver and preview windows as the program builds them: flags, cursor,
// mouse tracking, the preview's size and host check without a host, and the
// hosted preview's frames, of which only what changed is read and put.
// Their input handling and hosting run end to end in tests/e2e.

#include "mainwindow.h"
#include "preview.h"
#include "testmain.h"
#include "testview.h"

#include "glfunctions.h"
#include "hostwindow.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QX11Info>

namespace {

// What a view's framebuffer holds now, read whole without drawing again (a
// frame drawn again may be of the next stage). Single-sampled framebuffers
// only.
QImage framebuffer(QtKorvanel &view)
{
    view.makeCurrent();
    QImage image(view.size() * view.devicePixelRatioF(), QImage::Format_RGB32);
    QOpenGLFunctions *gl = view.context()->functions();
    gl->glBindFramebuffer(GL_FRAMEBUFFER, view.defaultFramebufferObject());
    gl->glPixelStorei(GL_PACK_ALIGNMENT, 4);
    gl->glReadPixels(0, 0, image.width(), image.height(), GL_BGRA, GL_UNSIGNED_BYTE, image.bits());
    view.doneCurrent();
    return image.mirrored();
}

// The saver's windows, whose frames the test asks for at moments of its
// choosing.
class DrivenPreview : public Preview
{
public:
    using Preview::nextFrame;
    using Preview::Preview;
};
class DrivenWindow : public MainWindow
{
public:
    using MainWindow::nextFrame;
};

// Waits until the X server has handled every request of the program's own
// connection (a frame put among them): another connection's requests may
// otherwise overtake them.
void syncWithServer()
{
    xcb_connection_t *c = QX11Info::connection();
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// Whether what a window shows is what the view drew, at the clock's moment;
// why not, in a sentence.
QString showsWhatWasDrawn(const QImage &shown, const QImage &drawn, qint64 ms)
{
    if (shown.size() != drawn.size())
        return QStringLiteral("at %1 ms the window shows %2x%3").arg(ms).arg(shown.width()).arg(shown.height());
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if ((shown.pixel(x, y) & 0xffffff) != (drawn.pixel(x, y) & 0xffffff))
                return QStringLiteral("at %1 ms pixel %2,%3 shows %4 where the view drew %5")
                    .arg(ms)
                    .arg(x)
                    .arg(y)
                    .arg(shown.pixel(x, y) & 0xffffff, 6, 16, QLatin1Char('0'))
                    .arg(drawn.pixel(x, y) & 0xffffff, 6, 16, QLatin1Char('0'));
    return QString();
}

} // namespace

class TestSaverWindows : public QObject
{
    Q_OBJECT

private slots:
    void saverWindow()
    {
        MainWindow window;
        QCOMPARE(window.objectName(), QStringLiteral("MainWindow"));
        QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(window.cursor().shape(), Qt::BlankCursor);
        QVERIFY(window.hasMouseTracking());
    }

    void previewWithoutAHostClosesAtItsFirstCheck_data()
    {
        QTest::addColumn<quint64>("host");
        QTest::newRow("handle 0") << quint64(0);
        QTest::newRow("no such window") << quint64(0x1ffffff0);
    }

    void previewWithoutAHostClosesAtItsFirstCheck()
    {
        QFETCH(quint64, host);
        Preview preview(host);
        QCOMPARE(preview.objectName(), QStringLiteral("Preview"));
        QVERIFY(preview.windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(preview.windowFlags().testFlag(Qt::SubWindow));
        QCOMPARE(preview.cursor().shape(), Qt::ArrowCursor); // the host's normal cursor
        QCOMPARE(preview.size(), QSize(0, 0));

        preview.show();
        korvanel::test::keepLibrariesLoaded();
        QVERIFY(preview.isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!preview.isVisible(), 3000); // one check a second
    }

    // Through a whole cycle, the host shows at every frame exactly what the
    // view drew whole, although each frame reads and puts only what changed;
    // after the host was covered and uncovered too, and at a new size.
    void hostShowsEveryFrameWhole()
    {
        if (QtKorvanel::samples() != 0)
            QSKIP("the view is multisampled here: its framebuffer cannot be read as it is");
        korvanel::test::resetChoices();
        qtApp->setClock(0);
        HostWindow host(QString(), 384, 216);
        DrivenPreview preview(host.id());
        QVERIFY(preview.isHosted());
        preview.show();
        const auto check = [&](qint64 ms) {
            qtApp->setClock(ms);
            preview.nextFrame();
            QCoreApplication::processEvents();
            syncWithServer();
            return showsWhatWasDrawn(host.picture(), framebuffer(preview), ms);
        };
        // The intro, the logo with the star field, the logo and the text, the
        // text alone, its fade-out and the next intro: 0.3 s apart.
        for (qint64 ms = 0; ms <= 120000; ms += 300) {
            const QString wrong = check(ms);
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
            if (ms == 30000) {
                // Covered by another window and uncovered: the server keeps
                // nothing of what was under it, and tells the canvas so.
                HostWindow cover(QString(), 200, 100);
                cover.destroy();
                QTRY_VERIFY_WITH_TIMEOUT(check(ms).isEmpty(), 3000);
            }
            if (ms == 60000) {
                host.resize(320, 240);
                QTRY_COMPARE_WITH_TIMEOUT(preview.size(), QSize(320, 240), 3000);
            }
        }
        qtApp->clearClock();
    }

    // The saver's window, where OpenGL draws in software, shows its frames
    // through a canvas over it in the same way: every frame whole, though
    // only what changed is read and put.
    void saverWindowShowsEveryFrameWhole()
    {
        if (!openGLRenderer().software)
            QSKIP("a graphics processor draws here: the window shows its frames itself");
        korvanel::test::resetChoices();
        qtApp->setClock(0);
        DrivenWindow window;
        window.setGeometry(500, 300, 384, 216); // clear of the test's own 1x1 window
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        HostWindow display(QString(), 1, 1); // at 40,30: a connection of the test's own to read the screen with
        for (qint64 ms = 0; ms <= 120000; ms += 300) {
            qtApp->setClock(ms);
            window.nextFrame();
            QCoreApplication::processEvents();
            syncWithServer();
            const QString wrong = showsWhatWasDrawn(display.pictureOf(quint32(window.winId()), window.size()),
                                                    framebuffer(window), ms);
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        }
        qtApp->clearClock();
    }
};

KORVANEL_TEST_MAIN(TestSaverWindows)
#include "tst_saverwindows.moc"
