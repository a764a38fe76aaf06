// The saver and preview windows as the program builds them: flags, cursor,
// mouse tracking, the preview's size and host check without a host, and the
// hosted preview's frames, of which only what changed is read and put.
// Their input handling and hosting run end to end in tests/e2e.

#include "mainwindow.h"
#include "preview.h"
#include "testmain.h"
#include "testview.h"

#include "hostwindow.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

namespace {

// A preview whose frames the test asks for, at moments of its choosing.
class DrivenPreview : public Preview
{
public:
    using Preview::nextFrame;
    using Preview::Preview;

    // What the view's framebuffer holds now, read whole without drawing
    // again (a frame drawn again may be of the next stage). Single-sampled
    // framebuffers only.
    QImage framebuffer()
    {
        makeCurrent();
        QImage image(size() * devicePixelRatioF(), QImage::Format_RGB32);
        QOpenGLFunctions *gl = context()->functions();
        gl->glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebufferObject());
        gl->glPixelStorei(GL_PACK_ALIGNMENT, 4);
        gl->glReadPixels(0, 0, image.width(), image.height(), GL_BGRA, GL_UNSIGNED_BYTE, image.bits());
        doneCurrent();
        return image.mirrored();
    }
};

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
            const QImage drawn = preview.framebuffer();
            const QImage shown = host.picture();
            if (shown.size() != drawn.size())
                return QStringLiteral("at %1 ms the host shows %2x%3").arg(ms).arg(shown.width()).arg(shown.height());
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x)
                    if ((shown.pixel(x, y) & 0xffffff) != (drawn.pixel(x, y) & 0xffffff))
                        return QStringLiteral("at %1 ms pixel %2,%3 shows %4 where the view drew %5")
                            .arg(ms).arg(x).arg(y)
                            .arg(shown.pixel(x, y) & 0xffffff, 6, 16, QLatin1Char('0'))
                            .arg(drawn.pixel(x, y) & 0xffffff, 6, 16, QLatin1Char('0'));
            return QString();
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
};

KORVANEL_TEST_MAIN(TestSaverWindows)
#include "tst_saverwindows.moc"
