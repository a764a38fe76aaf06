// The saver and preview windows as the program builds them: flags, cursor,
// mouse tracking, the preview's size and host check without a host, and the
// hosted preview's frames, of which only what changed is read and put.
// Their input handling and hosting run end to end in tests/e2e.

#include "mainwindow.h"
#include "preview.h"
#include "testmain.h"
#include "testview.h"

#include "hostwindow.h"
#include "pixels.h"

#include <QBackingStore>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QScreen>
#include <QX11Info>

#include <cmath>
#include <memory>

Q_DECLARE_METATYPE(DrawingProfile::Kind)

namespace {

// What a view's framebuffer holds now, read whole without drawing again (a
// frame drawn again may be of the next stage); a multisampled one's samples
// resolved first, as the view resolves them for its canvas.
QImage framebuffer(QtKorvanel &view)
{
    view.makeCurrent();
    QImage image(view.size() * view.devicePixelRatioF(), QImage::Format_RGB32);
    QOpenGLExtraFunctions *gl = view.context()->extraFunctions();
    gl->glBindFramebuffer(GL_FRAMEBUFFER, view.defaultFramebufferObject());
    GLint samples = 0;
    gl->glGetIntegerv(GL_SAMPLES, &samples);
    std::unique_ptr<QOpenGLFramebufferObject> resolved;
    if (samples > 0) {
        resolved = std::make_unique<QOpenGLFramebufferObject>(image.size());
        gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, view.defaultFramebufferObject());
        gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved->handle());
        gl->glBlitFramebuffer(0, 0, image.width(), image.height(), 0, 0, image.width(), image.height(),
                              GL_COLOR_BUFFER_BIT, GL_NEAREST);
        gl->glBindFramebuffer(GL_FRAMEBUFFER, resolved->handle());
    }
    gl->glPixelStorei(GL_PACK_ALIGNMENT, 4);
    gl->glReadPixels(0, 0, image.width(), image.height(), GL_BGRA, GL_UNSIGNED_BYTE, image.bits());
    gl->glBindFramebuffer(GL_FRAMEBUFFER, view.defaultFramebufferObject());
    resolved.reset();
    view.doneCurrent();
    return image.mirrored();
}

// Both ways of drawing, whatever this machine's renderer: a table's rows.
void addProfileRows()
{
    QTest::addColumn<DrawingProfile::Kind>("profile");
    QTest::newRow("the software way") << DrawingProfile::Kind::Software;
    QTest::newRow("the graphics processor's way") << DrawingProfile::Kind::Gpu;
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
    using MainWindow::MainWindow;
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

    // A host larger than any screen costs no more than the largest screen:
    // its frames keep the host's proportions, and the canvas scales them up.
    void frameSize_data()
    {
        QTest::addColumn<QSize>("host");
        QTest::addColumn<QSize>("largestScreen");
        QTest::addColumn<int>("maxSide");
        QTest::addColumn<QSize>("frame");
        const QSize fullHd(1920, 1080);
        QTest::newRow("a preview box") << QSize(152, 112) << fullHd << 16384 << QSize(152, 112);
        QTest::newRow("as large as the screen") << fullHd << fullHd << 16384 << fullHd;
        QTest::newRow("as many pixels as the screen, taller") << QSize(1080, 1920) << fullHd << 16384 << QSize(1080, 1920);
        QTest::newRow("giant and square") << QSize(16384, 16384) << fullHd << 16384 << QSize(1440, 1440);
        QTest::newRow("largest X window") << QSize(32767, 32767) << fullHd << 16384 << QSize(1440, 1440);
        QTest::newRow("twice the screen each way") << QSize(3840, 2160) << fullHd << 16384 << fullHd;
        QTest::newRow("wider than the driver allows") << QSize(20000, 100) << fullHd << 16384 << QSize(16384, 81);
        QTest::newRow("a line of pixels") << QSize(1, 100000) << fullHd << 8192 << QSize(1, 8192);
        QTest::newRow("no screen known") << QSize(5000, 5000) << QSize() << 4096 << QSize(4096, 4096);
        QTest::newRow("no limit known") << QSize(5000, 5000) << QSize() << 0 << QSize(5000, 5000);
        QTest::newRow("no host") << QSize(0, 0) << fullHd << 16384 << QSize(0, 0);
    }

    void frameSize()
    {
        QFETCH(QSize, host);
        QFETCH(QSize, largestScreen);
        QFETCH(int, maxSide);
        QTEST(Preview::frameSize(host, largestScreen, maxSide), "frame");
    }

    // Grown far beyond the screen, the host gets its canvas at its size and
    // frames no larger than the screen's, and frames as large as itself
    // again once it shrinks.
    void aGiantHostIsDrawnAtTheScreensSize()
    {
        HostWindow host(QString(), 384, 216);
        DrivenPreview preview(host.id());
        QVERIFY(preview.isHosted());
        preview.show();
        const QSize screen = QGuiApplication::primaryScreen()->size();
        host.resize(16384, 16384);
        const int side = int(std::sqrt(double(screen.width()) * screen.height()));
        QTRY_COMPARE_WITH_TIMEOUT(preview.size(), QSize(side, side), 3000);
        QCOMPARE(host.sizeOf(host.children().first()), QSize(16384, 16384));
        host.resize(384, 216);
        QTRY_COMPARE_WITH_TIMEOUT(preview.size(), QSize(384, 216), 3000);
        QCOMPARE(host.sizeOf(host.children().first()), QSize(384, 216));
    }

    // A host twice the screen's size each way shows the frame scaled up
    // twice: each block of the frame's pixels shows, on average, as it was
    // drawn (the picture smoothed, neither moved nor stretched). Grown to
    // three times, it gets frames of the same size, scaled up three times,
    // and still all of the picture.
    void aHostLargerThanTheScreenShowsTheFrameScaledUp_data() { addProfileRows(); }

    void aHostLargerThanTheScreenShowsTheFrameScaledUp()
    {
        QFETCH(DrawingProfile::Kind, profile);
        korvanel::test::resetChoices();
        qtApp->setClock(0);
        const QSize screen = QGuiApplication::primaryScreen()->size();
        HostWindow host(QString(), 2 * screen.width(), 2 * screen.height());
        DrivenPreview preview(host.id(), nullptr, DrawingProfile::of(profile));
        QVERIFY(preview.isHosted());
        preview.show();
        QCOMPARE(preview.size(), screen);
        // Through the intro and the logo into the star field, 0.5 s apart.
        int factor = 2;
        for (qint64 ms = 0; ms <= 25000; ms += 500) {
            qtApp->setClock(ms);
            if (ms == 20000) {
                // The star field is kept from frame to frame by now: only
                // the logo's box would be read again.
                factor = 3;
                host.resize(factor * screen.width(), factor * screen.height());
                QTRY_COMPARE_WITH_TIMEOUT(host.sizeOf(host.children().first()), factor * screen, 3000);
                QCOMPARE(preview.size(), screen);
            }
            preview.nextFrame();
            QCoreApplication::processEvents();
            if (ms != 4500 && ms != 25000) // the intro at its brightest; the logo over the stars
                continue;
            syncWithServer();
            const QImage drawn = framebuffer(preview);
            // The part of the canvas on screen: the host lies at (40, 30).
            const QSize visible(screen.width() - 40, screen.height() - 30);
            QVERIFY(korvanel::test::notAllBlack(drawn.copy(QRect(QPoint(0, 0), visible / 2))));
            const QImage shown = host.pictureOf(host.children().first(), visible);
            QVERIFY(!shown.isNull());
            constexpr int block = 16; // frame pixels a side
            int worst = 0;
            for (int by = 0; (by + 1) * factor * block <= visible.height(); ++by)
                for (int bx = 0; (bx + 1) * factor * block <= visible.width(); ++bx) {
                    const auto mean = [](const QImage &image, const QRect &box) {
                        qint64 sum = 0;
                        for (int y = box.top(); y <= box.bottom(); ++y)
                            for (int x = box.left(); x <= box.right(); ++x) {
                                const QRgb pixel = image.pixel(x, y);
                                sum += qRed(pixel) + qGreen(pixel) + qBlue(pixel);
                            }
                        return double(sum) / (3.0 * box.width() * box.height());
                    };
                    const double wanted = mean(drawn, QRect(bx * block, by * block, block, block));
                    const double got = mean(shown, QRect(factor * bx * block, factor * by * block, factor * block,
                                                         factor * block));
                    worst = std::max(worst, int(std::lround(std::abs(wanted - got))));
                }
            QVERIFY2(worst <= 4, qPrintable(QStringLiteral("at %1 ms a block differs by %2 levels").arg(ms).arg(worst)));
        }
        qtApp->clearClock();
    }

    // Through a whole cycle, the host shows at every frame exactly what the
    // view drew whole, although each frame reads and puts only what changed;
    // after the host was covered and uncovered too, and at a new size.
    void hostShowsEveryFrameWhole_data() { addProfileRows(); }

    void hostShowsEveryFrameWhole()
    {
        QFETCH(DrawingProfile::Kind, profile);
        korvanel::test::resetChoices();
        qtApp->setClock(0);
        HostWindow host(QString(), 384, 216);
        DrivenPreview preview(host.id(), nullptr, DrawingProfile::of(profile));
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

    // The saver's window shows every frame whole as well: the software way
    // through a canvas over it, though only what changed is read and put;
    // the graphics processor's way composed by the toolkit.
    void saverWindowShowsEveryFrameWhole_data() { addProfileRows(); }

    void saverWindowShowsEveryFrameWhole()
    {
        QFETCH(DrawingProfile::Kind, profile);
        korvanel::test::resetChoices();
        qtApp->setClock(0);
        DrivenWindow window(nullptr, DrawingProfile::of(profile));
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
        // Through a canvas the toolkit composes nothing into the window: its
        // backing store never gets the window's size (nor does the window
        // get a back buffer of the driver's for it).
        const bool throughCanvas = DrawingProfile::of(profile).framesThroughCanvas;
        QCOMPARE(window.backingStore()->size().isEmpty(), throughCanvas);
        qtApp->clearClock();
    }
};

KORVANEL_TEST_MAIN(TestSaverWindows)
#include "tst_saverwindows.moc"
