// The GL view as the windows and the settings dialog use it: its size hints,
// its frame timer, and the frames it really draws, grabbed from its
// framebuffer while the clock is driven by hand.

#include "glfunctions.h"
#include "qtgeometrysquare.h"
#include "qtkorvanel.h"
#include "qttexture.h"
#include "qtvisualcrawl.h"
#include "qtvisualintro.h"
#include "qtvisualkorvanel.h"
#include "qtvisualspace.h"
#include "qtvisualtext.h"
#include "testhooks.h"
#include "testmain.h"
#include "testview.h"

#include <QAbstractEventDispatcher>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QScreen>
#include <QTimerEvent>

#include <set>
#include <vector>

namespace {

constexpr qint64 base = 30LL * 24 * 3600 * 1000 + 4242; // 30 days in, in ms

// The average of a 2 x 2 block of a picture: what linear sampling reads
// half-way between four texels.
QRgb blockAverage(const QImage &image, int x, int y)
{
    int r = 0, g = 0, b = 0;
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
            const QRgb c = image.pixel(x + dx, y + dy);
            r += qRed(c), g += qGreen(c), b += qBlue(c);
        }
    return qRgb((r + 2) / 4, (g + 2) / 4, (b + 2) / 4);
}

int difference(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

bool isBlack(QRgb c)
{
    return qRed(c) == 0 && qGreen(c) == 0 && qBlue(c) == 0;
}

// A view of an exact size whose sequence starts at the given time, drawing
// the given way (the process's own by default).
struct ShownView
{
    ShownView(const QSize &size, qint64 start, const DrawingProfile &profile = DrawingProfile::chosen())
        : view(nullptr, Qt::WindowFlags(), profile)
    {
        qtApp->setClock(start);
        view.setFixedSize(size);
        view.show();
    }

    bool ready()
    {
        const bool exposed = QTest::qWaitForWindowExposed(&view);
        korvanel::test::keepLibrariesLoaded();
        return exposed;
    }

    // A frame at the given time, drawn by the view into its framebuffer as
    // it stands after the frames before: whatever the view leaves there
    // reaches the next frame.
    QImage frame(qint64 time)
    {
        qtApp->setClock(time);
        return view.grabFramebuffer();
    }

    QtKorvanel view;
};

// Both ways of drawing, whatever this machine's renderer.
const DrawingProfile softwareWay = DrawingProfile::of(DrawingProfile::Kind::Software);
const DrawingProfile gpuWay = DrawingProfile::of(DrawingProfile::Kind::Gpu);

// Counts the distinct timers that send the view timer events.
class TimerWatch : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Timer)
            timers.insert(static_cast<QTimerEvent *>(event)->timerId());
        return false;
    }
    std::set<int> timers;
};

} // namespace

class TestKorvanel : public QObject
{
    Q_OBJECT

private slots:
    // First, while no view of this process has drawn: the clock stands at 0
    // however long start-up takes, and starts with the first frame, so the
    // intro begins on screen at its beginning. That first frame, black,
    // waits for no picture; the intro's comes once it is out.
    void clockStartsWithTheFirstFrame()
    {
        qtApp->clearClock();
        QVERIFY(!qtApp->clockStarted());
        QtKorvanel view;
        view.setFixedSize(320, 180);
        auto *intro = view.findChild<QtVisualIntro *>();
        QVector<bool> pictureAtFrame; // whether the intro had its picture, frame by frame
        connect(&view, &QOpenGLWidget::frameSwapped, this,
                [&] { pictureAtFrame.append(intro->texture() != nullptr); });
        QCoreApplication::processEvents();
        QCOMPARE(qtApp->elapsedMs(), qint64(0)); // the application object was built long before
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        korvanel::test::keepLibrariesLoaded();
        QTRY_VERIFY(qtApp->clockStarted());
        QVERIFY(qtApp->elapsedMs() < 60000);
        QVERIFY(!pictureAtFrame.isEmpty() && !pictureAtFrame.first());
        QTRY_VERIFY(intro->texture());
    }

    void init() { korvanel::test::resetChoices(); }

    void cleanupTestCase()
    {
        qtApp->clearClock();
        platform::overrideDisplayPower(std::nullopt);
    }

    // A view draws no frames while nobody can see it: its window hidden or
    // covered by another, or the displays powered off. Its ticks go on, and
    // the first one after it can be seen again draws.
    void framesOnlyWhenSeen_data()
    {
        QTest::addColumn<QString>("unseen");
        QTest::newRow("window hidden") << "hidden";
        QTest::newRow("window covered") << "covered";
        QTest::newRow("display powered off") << "display off";
    }

    void framesOnlyWhenSeen()
    {
        QFETCH(QString, unseen);
        ShownView shown(QSize(200, 120), base);
        shown.view.move(100, 100);
        QVERIFY(shown.ready());
        int frames = 0;
        connect(&shown.view, &QOpenGLWidget::frameSwapped, this, [&frames] { ++frames; });
        // One tick of the view's frame timer, and what it leads to.
        const auto tick = [&] {
            QTimerEvent event(0);
            QCoreApplication::sendEvent(&shown.view, &event);
            QCoreApplication::processEvents();
        };
        tick();
        QTRY_VERIFY(frames > 0);

        QWidget cover;
        cover.setGeometry(50, 50, 300, 220);
        if (unseen == QLatin1String("hidden")) {
            shown.view.hide();
        } else if (unseen == QLatin1String("covered")) {
            cover.show();
            QVERIFY(QTest::qWaitForWindowExposed(&cover));
            QTRY_VERIFY(!shown.view.isSeen()); // when the server reports it
        } else {
            platform::overrideDisplayPower(false);
        }
        QVERIFY(!shown.view.isSeen());
        // A frame the view's own timer asked for while it could still be seen.
        QCoreApplication::processEvents();
        frames = 0;
        qtApp->setClock(base + 1000);
        for (int i = 0; i < 5; ++i)
            tick();
        QCOMPARE(frames, 0);

        qtApp->setClock(base + 4500);
        if (unseen == QLatin1String("hidden"))
            shown.view.show();
        else if (unseen == QLatin1String("covered"))
            cover.hide();
        else
            platform::overrideDisplayPower(true);
        QTRY_VERIFY(shown.view.isSeen());
        tick();
        QTRY_VERIFY(frames > 0);
        platform::overrideDisplayPower(std::nullopt);
        // The intro where the clock says: half-way, its lines at their
        // brightest.
        const QImage resumed = shown.view.grabFramebuffer();
        int lit = 0;
        for (int y = 0; y < resumed.height(); ++y)
            for (int x = 0; x < resumed.width(); ++x)
                lit += isBlack(resumed.pixel(x, y)) ? 0 : 1;
        QVERIFY(lit > 500);
    }

    // The renderers that draw on the processor, by the names their
    // drivers give; graphics processors' names, some with "LLVM" in them,
    // are not among them.
    void recognisesSoftwareRenderers_data()
    {
        QTest::addColumn<QByteArray>("renderer");
        QTest::addColumn<bool>("software");
        QTest::newRow("Mesa llvmpipe") << QByteArray("llvmpipe (LLVM 15.0.6, 256 bits)") << true;
        QTest::newRow("Mesa softpipe") << QByteArray("softpipe") << true;
        QTest::newRow("Mesa classic swrast") << QByteArray("Software Rasterizer") << true;
        QTest::newRow("Windows' own") << QByteArray("GDI Generic") << true;
        QTest::newRow("Windows' WARP through D3D12") << QByteArray("D3D12 (Microsoft Basic Render Driver)") << true;
        QTest::newRow("SwiftShader") << QByteArray("Google SwiftShader") << true;
        QTest::newRow("AMD through Mesa") << QByteArray("AMD Radeon RX 580 (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0)")
                                          << false;
        QTest::newRow("Intel through Mesa") << QByteArray("Mesa Intel(R) UHD Graphics 620 (KBL GT2)") << false;
        QTest::newRow("NVIDIA") << QByteArray("NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2") << false;
        QTest::newRow("VMware's graphics") << QByteArray("SVGA3D; build: RELEASE;  LLVM;") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }

    void recognisesSoftwareRenderers()
    {
        QFETCH(QByteArray, renderer);
        QTEST(isSoftwareRenderer(renderer), "software");
    }

    // KORVANEL_RENDERER names the way of drawing; the renderer chooses
    // where it names none.
    void drawingProfileChoice_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<bool>("softwareRenderer");
        QTest::addColumn<bool>("software"); // chosen
        QTest::addColumn<bool>("said");     // a problem said
        QTest::newRow("unset, llvmpipe") << QByteArray() << true << true << false;
        QTest::newRow("unset, a graphics processor") << QByteArray() << false << false << false;
        QTest::newRow("software on a graphics processor") << QByteArray("software") << false << true << false;
        QTest::newRow("gpu on llvmpipe") << QByteArray("gpu") << true << false << false;
        QTest::newRow("in capitals, with blanks") << QByteArray(" GPU ") << true << false << false;
        QTest::newRow("empty") << QByteArray("") << true << true << false;
        QTest::newRow("unknown, llvmpipe") << QByteArray("opengl") << true << true << true;
        QTest::newRow("unknown, a graphics processor") << QByteArray("soft") << false << false << true;
    }

    void drawingProfileChoice()
    {
        QFETCH(QByteArray, variable);
        QFETCH(bool, softwareRenderer);
        QString problem;
        const DrawingProfile::Kind kind = DrawingProfile::choose(variable, softwareRenderer, &problem);
        QTEST(kind == DrawingProfile::Kind::Software, "software");
        QTEST(!problem.isEmpty(), "said");
        if (!problem.isEmpty())
            QVERIFY2(problem.contains(QLatin1String("KORVANEL_RENDERER=") + QString::fromLatin1(variable)), qPrintable(problem));
    }

    // Each view draws as its profile says, whatever the process's own.
    void construction_data()
    {
        QTest::addColumn<bool>("software");
        QTest::newRow("the graphics processor's way") << false;
        QTest::newRow("the software way") << true;
    }

    void construction()
    {
        QFETCH(bool, software);
        const DrawingProfile profile = DrawingProfile::of(software ? DrawingProfile::Kind::Software : DrawingProfile::Kind::Gpu);
        QtKorvanel view(nullptr, Qt::WindowFlags(), profile);
        QCOMPARE(view.objectName(), QStringLiteral("QtKorvanel"));
        QCOMPARE(view.format().samples(), software ? 0 : 4);
        QCOMPARE(view.format().profile(), QSurfaceFormat::NoProfile);
        QVERIFY(view.findChild<QtGeometrySquare *>());
        QVERIFY(view.findChild<QtVisualCrawl *>());
        QCOMPARE(view.findChild<QtVisualText *>()->filtering(),
                 software ? QtVisualText::Filtering::Bands : QtVisualText::Filtering::Anisotropic);
        QCOMPARE(view.profile().framesThroughCanvas, software);
    }

    // One and two logical inches high, with the screen's proportions.
    void sizeHints()
    {
        QtKorvanel view;
        const QSize screen = view.screen()->size();
        const QSize minimum(view.logicalDpiX() * screen.width() / screen.height(), view.logicalDpiY());
        QCOMPARE(view.minimumSizeHint(), minimum);
        QCOMPARE(view.sizeHint(), minimum * 2);
        if (screen != QSize(1920, 1080) || view.logicalDpiX() != 96 || view.logicalDpiY() != 96)
            QSKIP("needs a 1920 x 1080 screen at 96 dpi");
        QCOMPARE(view.minimumSizeHint(), QSize(170, 96));
        QCOMPARE(view.sizeHint(), QSize(340, 192));
    }

    // One 40 ms frame timer however often the view is shown, as the live
    // view of a dialog shown and hidden again and again is.
    void frameTimers()
    {
        QtKorvanel view;
        view.setFixedSize(160, 90);
        TimerWatch watch;
        view.installEventFilter(&watch);
        for (int i = 0; i < 5; ++i) {
            view.show();
            QVERIFY(QTest::qWaitForWindowExposed(&view));
            view.hide();
        }
        view.show();
        const QList<QAbstractEventDispatcher::TimerInfo> timers =
            QAbstractEventDispatcher::instance()->registeredTimers(&view);
        QCOMPARE(timers.size(), 1);
        QCOMPARE(timers.first().interval, 40);
        QTRY_COMPARE(watch.timers.size(), size_t(1));
    }

    // Once faded in, the star field stays in the framebuffer from frame to
    // frame and is drawn again only where the logo and the text drew. Every
    // such frame must be the very frame that a view draws whole (as it does
    // into a framebuffer made anew): through the logo's burst and fade, the
    // text's start and the text alone through its fade, at sizes where the
    // boxes around them fall between pixels.
    void keptStarFieldLeavesNoTrace_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("software"); // the way of drawing
        QTest::newRow("wide, the software way") << QSize(333, 187) << true;
        QTest::newRow("tall, the software way") << QSize(187, 333) << true;
        // 4 samples: the logo's and the text's edges cover some samples of
        // a pixel; the text filtered by the driver.
        QTest::newRow("wide, the graphics processor's way") << QSize(333, 187) << false;
    }
    void keptStarFieldLeavesNoTrace()
    {
        QFETCH(QSize, size);
        QFETCH(bool, software);
        ShownView kept(size, base, software ? softwareWay : gpuWay);
        ShownView whole(size, base, software ? softwareWay : gpuWay);
        QVERIFY(kept.ready());
        QVERIFY(whole.ready());
        for (qint64 t = base; t <= base + 114000; t += 120) { // the text ends at 115 s
            const QImage frame = kept.frame(t);
            emit whole.view.resized(); // what the toolkit says of a new framebuffer
            QVERIFY2(frame == whole.frame(t), qPrintable(QStringLiteral("%1 ms in").arg(t - base)));
        }
    }

    // The text drawn in bands of squeezed copies against the same text
    // filtered anisotropically by the driver, frame by frame on the same
    // clock: every strip of rows the text covers in one it covers about as
    // much in the other (no band lost or drawn twice), and its letters'
    // edges are as sharp (no band read from a copy squeezed
    // for other rows, whose letters would be smeared across).
    void textInBandsAsAnisotropic_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("ms"); // into the text's crawl

        for (const QSize size : {QSize(640, 360), QSize(360, 640)}) {
            const QByteArray name = size.width() > size.height() ? "wide, " : "tall, ";
            QTest::newRow(name + "near") << size << 4000;
            QTest::newRow(name + "half-way") << size << 30000;
            QTest::newRow(name + "far") << size << 80000;
        }
    }
    void textInBandsAsAnisotropic()
    {
        QFETCH(QSize, size);
        QFETCH(int, ms);
        // This machine's way of drawing but for the text's filtering.
        const auto filteredBy = [](QtVisualText::Filtering filtering) {
            DrawingProfile profile = DrawingProfile::chosen();
            profile.textFiltering = filtering;
            return profile;
        };
        ShownView bands(size, base, filteredBy(QtVisualText::Filtering::Bands));
        ShownView anisotropic(size, base, filteredBy(QtVisualText::Filtering::Anisotropic));
        QVERIFY(bands.ready());
        QVERIFY(anisotropic.ready());
        // Through the stages, so that each view's crawl moves on.
        const qint64 textStart = base + 9000 + 6001;
        for (qint64 t = base; t < textStart + ms; t += 3000) {
            bands.frame(t);
            anisotropic.frame(t);
        }
        emit bands.view.resized(); // drawn whole
        emit anisotropic.view.resized();
        const QImage a = bands.frame(textStart + ms).convertToFormat(QImage::Format_RGB32);
        const QImage b = anisotropic.frame(textStart + ms).convertToFormat(QImage::Format_RGB32);

        // The text's yellowness (none for the white and grey stars, the
        // same in both), summed per row, and its change from pixel to pixel
        // along the rows: how sharp the letters' edges are.
        const auto yellowness = [](QRgb p) { return std::max(0, std::min(qRed(p), qGreen(p)) - qBlue(p)); };
        std::vector<double> rowsA(size_t(a.height())), rowsB(size_t(a.height()));
        double edgesA = 0, edgesB = 0;
        for (int y = 0; y < a.height(); ++y) {
            const QRgb *p = reinterpret_cast<const QRgb *>(a.constScanLine(y));
            const QRgb *q = reinterpret_cast<const QRgb *>(b.constScanLine(y));
            for (int x = 0; x < a.width(); ++x) {
                rowsA[size_t(y)] += yellowness(p[x]);
                rowsB[size_t(y)] += yellowness(q[x]);
                if (x > 0) {
                    edgesA += std::abs(yellowness(p[x]) - yellowness(p[x - 1]));
                    edgesB += std::abs(yellowness(q[x]) - yellowness(q[x - 1]));
                }
            }
        }
        // By strips of 8 rows: the distant lines are 2 to 3 rows apart, and
        // the driver blurs them into one another more than the bands do.
        constexpr int strip = 8;
        std::vector<double> stripsA(size_t(a.height() / strip)), stripsB(stripsA.size());
        for (size_t y = 0; y < stripsA.size() * strip; ++y) {
            stripsA[y / strip] += rowsA[y];
            stripsB[y / strip] += rowsB[y];
        }
        const double fullest = *std::max_element(stripsB.begin(), stripsB.end());
        QVERIFY(fullest > 1000);
        for (size_t i = 0; i < stripsA.size(); ++i) {
            if (stripsB[i] < 0.1 * fullest)
                continue;
            const double ratio = stripsA[i] / stripsB[i];
            QVERIFY2(ratio > 0.5 && ratio < 2, qPrintable(QStringLiteral("rows from %1: %2").arg(i * strip).arg(ratio)));
        }
        QVERIFY2(edgesA > 0.8 * edgesB, qPrintable(QStringLiteral("edges %1 against %2").arg(edgesA).arg(edgesB)));
    }

    // Half-way through the intro: the intro picture in a band across the
    // view, the proportion of the picture high; black everywhere else. The
    // view is half the picture's width and square, so every pixel reads
    // exactly four texels.
    void introFrame()
    {
        ShownView shown(QSize(727, 727), base);
        QVERIFY(shown.ready());
        const QImage frame = shown.frame(base + 4500);
        const QImage intro(QStringLiteral(":/image/intro.png"));
        QCOMPARE(intro.size(), QSize(1454, 818));

        const int top = 159; // (727 - 409) / 2
        const int bottom = top + 409;
        int lit = 0;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x) {
                const QRgb pixel = frame.pixel(x, y);
                if (y < top || y >= bottom) {
                    QVERIFY2(isBlack(pixel), qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
                    continue;
                }
                const QRgb expected = blockAverage(intro, 2 * x, 2 * (y - top));
                QVERIFY2(difference(pixel, expected) <= 3, qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
                lit += isBlack(pixel) ? 0 : 1;
            }
        QVERIFY(lit > 5000);
    }

    // The frame is opaque through every stage, the fades among them: the
    // toolkit copies the view's alpha into the window's, and a compositor
    // that uses it (Wayland's) would show the desktop through the view
    // wherever it is less than 1. Read from the framebuffer the toolkit
    // shows, samples resolved, with its alpha as it is.
    void opaqueThroughTheFades_data()
    {
        QTest::addColumn<QList<qint64>>("stages"); // frames that move the sequence to the stage
        QTest::addColumn<qint64>("moment");
        QTest::addColumn<bool>("software"); // the way of drawing
        for (bool software : {true, false}) {
            const char *way = software ? "the software way" : "the graphics processor's way";
            QTest::addRow("the intro fading in, %s", way) << QList<qint64>{} << qint64(1200) << software;
            QTest::addRow("the intro fading out, %s", way) << QList<qint64>{4500} << qint64(8000) << software;
            QTest::addRow("the star field fading in, %s", way) << QList<qint64>{9000} << qint64(9000 + 400) << software;
            QTest::addRow("the logo over the star field, %s", way) << QList<qint64>{9000} << qint64(9000 + 6000) << software;
            QTest::addRow("the text crawling, %s", way) << QList<qint64>{9000, 15001, 32000} << qint64(15001 + 30000) << software;
        }
    }

    void opaqueThroughTheFades()
    {
        QFETCH(QList<qint64>, stages);
        QFETCH(qint64, moment);
        QFETCH(bool, software);
        ShownView shown(QSize(320, 180), base, software ? softwareWay : gpuWay);
        QVERIFY(shown.ready());
        for (qint64 t : stages)
            shown.frame(base + t);
        shown.frame(base + moment);

        QtKorvanel &view = shown.view;
        view.makeCurrent();
        QOpenGLExtraFunctions *gl = view.context()->extraFunctions();
        const QSize size = view.size() * view.devicePixelRatioF();
        QOpenGLFramebufferObject single(size); // with alpha, single-sampled
        gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, view.defaultFramebufferObject());
        gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, single.handle());
        gl->glBlitFramebuffer(0, 0, size.width(), size.height(), 0, 0, size.width(), size.height(), GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
        gl->glBindFramebuffer(GL_FRAMEBUFFER, single.handle());
        std::vector<uchar> pixels(size_t(size.width()) * size_t(size.height()) * 4);
        gl->glPixelStorei(GL_PACK_ALIGNMENT, 4);
        gl->glReadPixels(0, 0, size.width(), size.height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        gl->glBindFramebuffer(GL_FRAMEBUFFER, view.defaultFramebufferObject());
        view.doneCurrent();
        int seeThrough = 0;
        for (size_t i = 3; i < pixels.size(); i += 4)
            seeThrough += pixels[i] != 255;
        QCOMPARE(seeThrough, 0);
    }

    // Early in the logo stage the logo is still in front of the near plane:
    // the frame is the star field alone, its middle 56 per cent (1080 of
    // 1920 columns) across the whole view. The view is 540 pixels square:
    // two texels a pixel in both directions.
    void starFieldFrame()
    {
        ShownView shown(QSize(540, 540), base);
        QVERIFY(shown.ready());
        shown.frame(base + 9000); // the intro ends
        const QImage frame = shown.frame(base + 9000 + 1500);
        const QImage space(QStringLiteral(":/image/space.png"));
        QCOMPARE(space.size(), QSize(1920, 1080));

        int worst = 0;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                worst = std::max(worst, difference(frame.pixel(x, y), blockAverage(space, 420 + 2 * x, 2 * y)));
        QVERIFY2(worst <= 3, qPrintable(QString::number(worst)));
    }

    // The text over the star field: where it covers the stars it is yellow,
    // and nowhere does it add blue.
    void textFrame()
    {
        ShownView shown(QSize(640, 360), base);
        QVERIFY(shown.ready());
        for (qint64 t : {9000, 15001, 32000}) // intro ends, text starts, logo ends
            shown.frame(base + t);
        const qint64 now = base + 15001 + 30000;
        const QImage withText = shown.frame(now);

        // The same moment with a text that draws nothing visible.
        qtApp->setCustomTexts(QString(), QString(), QString());
        qtApp->setCustomizedText(true);
        const QImage starsOnly = shown.frame(now);

        int yellow = 0;
        int changed = 0;
        for (int y = 0; y < withText.height(); ++y)
            for (int x = 0; x < withText.width(); ++x) {
                const QRgb a = withText.pixel(x, y);
                const QRgb b = starsOnly.pixel(x, y);
                if (difference(a, b) <= 2)
                    continue;
                ++changed;
                QVERIFY2(qBlue(a) <= qBlue(b) + 2, qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
                // Filtered from the mipmaps, the strokes' cores are a shade
                // short of full yellow.
                if (qRed(a) >= 200 && qGreen(a) >= 200 && qBlue(a) <= 40)
                    ++yellow;
            }
        QVERIFY2(yellow > 2000, qPrintable(QString::number(yellow)));
        QVERIFY(changed > yellow);
        // The text lies in the lower part of the view.
        for (int y = 0; y < withText.height() / 4; ++y)
            for (int x = 0; x < withText.width(); ++x)
                QCOMPARE(withText.pixel(x, y), starsOnly.pixel(x, y));
    }

    // A frame shows its moment and nothing of the frames before: the logo
    // and the text move away from the eye, and depth left over from an
    // earlier, nearer frame would hide them.
    void aFrameDependsOnlyOnItsMoment_data()
    {
        QTest::addColumn<QList<qint64>>("stages"); // frames that move the sequence to the stage
        QTest::addColumn<qint64>("earlier");
        QTest::addColumn<qint64>("moment");
        QTest::newRow("logo receding") << QList<qint64>{9000} << qint64(9000 + 5000) << qint64(9000 + 16000);
        QTest::newRow("text crawling") << QList<qint64>{9000, 15001, 32000} << qint64(15001 + 30000)
                                       << qint64(15001 + 60000);
    }

    void aFrameDependsOnlyOnItsMoment()
    {
        QFETCH(QList<qint64>, stages);
        QFETCH(qint64, earlier);
        QFETCH(qint64, moment);
        ShownView running(QSize(480, 270), base);
        ShownView fresh(QSize(480, 270), base);
        QVERIFY(running.ready() && fresh.ready());
        for (qint64 t : stages) {
            running.frame(base + t);
            fresh.frame(base + t);
        }
        running.frame(base + earlier);
        const QImage afterAnother = running.frame(base + moment);
        const QImage alone = fresh.frame(base + moment);
        int worst = 0;
        for (int y = 0; y < alone.height(); ++y)
            for (int x = 0; x < alone.width(); ++x)
                worst = std::max(worst, difference(afterAnother.pixel(x, y), alone.pixel(x, y)));
        QVERIFY2(worst <= 2, qPrintable(QString::number(worst)));
    }

    // The flat pictures are textures of the size they are drawn at, read
    // texel for pixel; the receding logo is sampled trilinearly from its
    // mipmaps, no wider than the screen, and the text, seen at a grazing
    // angle, anisotropically as well. A picture is held only while its stage
    // can show it.
    void texturesAreFiltered_data()
    {
        QTest::addColumn<bool>("software"); // the way of drawing
        QTest::newRow("the software way") << true;
        QTest::newRow("the graphics processor's way") << false;
    }

    void texturesAreFiltered()
    {
        QFETCH(bool, software);
        ShownView shown(QSize(320, 180), base, software ? softwareWay : gpuWay);
        QVERIFY(shown.ready());
        auto *intro = shown.view.findChild<QtVisualIntro *>();
        auto *space = shown.view.findChild<QtVisualSpace *>();
        auto *logo = shown.view.findChild<QtVisualKorvanel *>();
        auto *text = shown.view.findChild<QtVisualText *>();
        const int screenWidth = int(shown.view.screen()->size().width() * shown.view.screen()->devicePixelRatio());

        struct Expected
        {
            GLuint texture; // 0: none
            QSize size;
            GLint minFilter; // GL_NEAREST: texel for pixel, no mipmaps
            float anisotropy;
        };
        const auto check = [&shown](const QList<Expected> &pictures) {
            shown.view.makeCurrent();
            for (const Expected &picture : pictures) {
                QVERIFY(picture.texture != 0);
                glBindTexture(GL_TEXTURE_2D, picture.texture);
                GLint width = 0, height = 0;
                glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
                glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
                QCOMPARE(QSize(width, height), picture.size);
                GLint minFilter = 0, magFilter = 0, levelOneWidth = 0;
                glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &levelOneWidth);
                glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
                glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
                GLfloat anisotropy = 1;
                glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, &anisotropy);
                const bool mipmapped = picture.minFilter == GL_LINEAR_MIPMAP_LINEAR;
                QCOMPARE(minFilter, picture.minFilter);
                QCOMPARE(magFilter, GLint(mipmapped ? GL_LINEAR : GL_NEAREST));
                QCOMPARE(levelOneWidth, mipmapped ? picture.size.width() / 2 : 0);
                QCOMPARE(anisotropy, picture.anisotropy);
            }
            glBindTexture(GL_TEXTURE_2D, 0);
        };
        const auto id = [](const QtTexture *texture) { return texture ? texture->textureId() : 0; };
        const auto texturesOfSize = [&shown](const QSize &size) {
            shown.view.makeCurrent();
            return korvanel::test::texturesOfSize(size);
        };

        // The intro alone.
        shown.frame(base + 100);
        check({{id(intro->texture()), QSize(320, 180), GL_NEAREST, 1}});
        QVERIFY(!space->texture() && !logo->texture() && !text->texture());

        // From the end of the intro: the star field, the logo and the text,
        // and no intro.
        shown.frame(base + 9000);
        const QSize logoSize = screenWidth < 2000 ? QSize(screenWidth, qRound(855.0 * screenWidth / 2000)) : QSize(2000, 855);
        const QSize textSize = text->renderImage().size();
        const bool bands = text->filtering() == QtVisualText::Filtering::Bands;
        check({{id(space->texture()), QSize(320, 180), GL_NEAREST, 1},
               {id(logo->texture()), logoSize, GL_LINEAR_MIPMAP_LINEAR, 1},
               {id(text->texture()), textSize, GL_LINEAR_MIPMAP_LINEAR, bands ? 1 : QtVisualText::anisotropy}});
        QVERIFY(!intro->texture());
        // Drawn in bands (the software way), the text has its copies
        // squeezed to a half and a quarter of its height, filtered
        // trilinearly alone; otherwise none.
        QCOMPARE(bands, software);
        const QSize halfSize(textSize.width(), (textSize.height() + 1) / 2);
        const QSize quarterSize(textSize.width(), (textSize.height() + 3) / 4);
        const QList<GLuint> halves = texturesOfSize(halfSize);
        const QList<GLuint> quarters = texturesOfSize(quarterSize);
        QCOMPARE(halves.size(), bands ? 1 : 0);
        QCOMPARE(quarters.size(), bands ? 1 : 0);
        if (bands) {
            check({{halves.first(), halfSize, GL_LINEAR_MIPMAP_LINEAR, 1},
                   {quarters.first(), quarterSize, GL_LINEAR_MIPMAP_LINEAR, 1}});
        }

        // A view resized gets its flat pictures at its new size.
        shown.view.setFixedSize(480, 360);
        shown.frame(base + 9500);
        check({{id(space->texture()), QSize(640, 360), GL_NEAREST, 1}});

        // The logo is gone with its stage, the rest with the text.
        shown.frame(base + 9000 + 6001); // the text starts
        shown.frame(base + 9000 + 22000);
        QVERIFY(!logo->texture() && space->texture() && text->texture());
        shown.frame(base + 9000 + 6001 + 100000);
        QVERIFY(!space->texture() && !text->texture());
        QVERIFY(texturesOfSize(halfSize).isEmpty() && texturesOfSize(quarterSize).isEmpty());
        shown.frame(base + 9000 + 6001 + 100000 + 100);
        QVERIFY(intro->texture());
    }
};

KORVANEL_TEST_MAIN(TestKorvanel)
#include "tst_qtkorvanel.moc"
