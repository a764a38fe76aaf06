// The crawl's stages through whole cycles: what it draws in which order,
// how the episode moves on, and how a change of text reaches a text that is
// already crawling. What is drawn is read from GL's feedback: the star field
// is the flat picture that fills the view, the intro the flat band, the
// logo the picture facing the eye at some distance, the text the tilted one.

#include "episodes.h"
#include "glfeedback.h"
#include "qtgeometrysquare.h"
#include "qtvisualcrawl.h"
#include "qtvisualtext.h"
#include "testmain.h"
#include "testview.h"

#include <QSignalSpy>

using namespace korvanel::test;

namespace {

constexpr qint64 base = 30LL * 24 * 3600 * 1000 + 777; // 30 days in, in ms

// Moments of one cycle, relative to the crawl's initialisation, for a crawl
// drawn at every one of them.
constexpr qint64 introEnd = 9000;            // intro finished: Logo
constexpr qint64 textStart = introEnd + 6001; // logo asks for the text: Logo and text
constexpr qint64 logoEnd = introEnd + 22000;  // logo finished: Text
constexpr qint64 textEnd = textStart + 100000; // text finished: Intro
constexpr qint64 cycle = textEnd;              // the next intro starts here
// The text's top edge comes into view about 7 s after its start.
constexpr qint64 textInView = 10000;

// Names the visuals drawn by some polygons, in drawing order. The polygons
// of one visual's square come one after the other: flat ones at depth 0.5
// (the orthographic set-up), ones facing the eye at another depth (the
// logo), or tilted ones (the text). A flat square is the star field if it
// covers the whole view, else the intro (shown whole, it leaves bands unless
// the view has exactly its proportions).
QStringList drawnVisuals(const QVector<FeedbackPolygon> &polygons, const QSize &view)
{
    auto kindOf = [](const FeedbackPolygon &polygon) {
        const FeedbackBounds bounds({polygon});
        if (bounds.farthest - bounds.nearest > 1e-6)
            return QStringLiteral("text");
        if (std::abs(bounds.nearest - 0.5f) > 1e-6)
            return QStringLiteral("logo");
        return QStringLiteral("flat");
    };
    QStringList names;
    QVector<FeedbackPolygon> group;
    auto closeGroup = [&] {
        if (group.isEmpty())
            return;
        QString name = kindOf(group.first());
        if (name == QLatin1String("flat"))
        {
            const FeedbackBounds bounds(group);
            const bool coversTheView = bounds.width() >= view.width() - 0.01f && bounds.height() >= view.height() - 0.01f;
            name = coversTheView ? QStringLiteral("space") : QStringLiteral("intro");
        }
        names << name;
        group.clear();
    };
    for (const FeedbackPolygon &polygon : polygons) {
        if (!group.isEmpty() && kindOf(group.first()) != kindOf(polygon))
            closeGroup();
        group << polygon;
    }
    closeGroup();
    return names;
}

// What a frame shows, in words and rounded figures: the visuals drawn and,
// for each polygon, its corners in pixels and its opacity. Two views of one
// size showing the same moment give the same outline.
QString outline(const QVector<FeedbackPolygon> &polygons, const QSize &view)
{
    QStringList parts = drawnVisuals(polygons, view);
    for (const FeedbackPolygon &polygon : polygons) {
        QStringList corners;
        for (const FeedbackVertex &v : polygon)
            corners << QStringLiteral("%1,%2").arg(v.window.x(), 0, 'f', 1).arg(v.window.y(), 0, 'f', 1);
        parts << corners.join(QLatin1Char(' ')) + QStringLiteral(" a%1").arg(feedbackAlpha({polygon}), 0, 'f', 3);
    }
    return parts.join(QLatin1Char('\n'));
}

// One crawl in a view of its own.
struct CrawlScene
{
    explicit CrawlScene(const QSize &size = QSize(480, 270))
        : view(size.width(), size.height())
    {
    }

    bool open(qint64 startTime)
    {
        if (!view.open())
            return false;
        view.activate();
        square = std::make_unique<QtGeometrySquare>(&view);
        crawl = std::make_unique<QtVisualCrawl>(square.get(), &view, DrawingProfile::chosen());
        crawl->setViewport(view.viewport());
        text = view.findChild<QtVisualText *>();
        qtApp->setClock(startTime);
        square->initializeGL();
        crawl->initializeGL();
        return text != nullptr;
    }

    QVector<FeedbackPolygon> frame(qint64 time)
    {
        qtApp->setClock(time);
        view.activate();
        // Captured, a frame writes no pixels: the framebuffer keeps none of
        // the star field for the next one, which draws the view whole.
        crawl->redrawAll();
        return captureFeedback([&] { crawl->paintGL(); });
    }

    QStringList drawn(qint64 time)
    {
        return drawnVisuals(frame(time), view.size());
    }

    QString outlined(qint64 time)
    {
        return outline(frame(time), view.size());
    }

    TextPlacement textPlacement(qint64 time)
    {
        QVector<FeedbackPolygon> polygons = frame(time);
        // Keep only the text's polygons.
        polygons.erase(std::remove_if(polygons.begin(), polygons.end(),
                                      [&](const FeedbackPolygon &p) {
                                          return drawnVisuals({p}, view.size()) != QStringList{"text"};
                                      }),
                       polygons.end());
        return feedbackTextPlacement(polygons, view.size());
    }

    // Draws the frames that move the crawl from the start of a cycle to the
    // start of its text.
    void runUntilText(qint64 start)
    {
        for (qint64 t : {qint64(0), introEnd, introEnd + 3000, textStart})
            frame(start + t);
    }

    // ... and on through the whole cycle into the next intro.
    void runCycle(qint64 start)
    {
        runUntilText(start);
        for (qint64 t : {textStart + textInView, logoEnd, textEnd})
            frame(start + t);
    }

    double pictureProportion()
    {
        const QImage image = text->renderImage();
        return double(image.height()) / image.width();
    }

    ~CrawlScene()
    {
        view.makeCurrent();
        crawl.reset();
        square.reset();
    }

    TestView view;
    std::unique_ptr<QtGeometrySquare> square;
    std::unique_ptr<QtVisualCrawl> crawl;
    QtVisualText *text = nullptr;
};

} // namespace

class TestVisualCrawl : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetChoices(); }

    void objectName()
    {
        CrawlScene scene;
        QVERIFY(scene.open(base));
        QCOMPARE(scene.crawl->objectName(), QStringLiteral("QtVisualCrawl"));
    }

    // One whole cycle and the start of the next, frame by frame.
    void stagesThroughACycle_data()
    {
        QTest::addColumn<QList<qint64>>("frames");
        QTest::addColumn<QStringList>("drawn"); // in the last frame

        const QStringList nothing;
        const QStringList intro = {"intro"};
        const QStringList space = {"space"};
        const QStringList logo = {"space", "logo"};
        const QStringList both = {"space", "logo", "text"};
        const QStringList text = {"space", "text"};
        QList<qint64> frames = {0};
        auto row = [&](const char *name, qint64 time, const QStringList &drawn) {
            frames << time;
            QTest::newRow(name) << frames << drawn;
        };
        QTest::newRow("intro at the start: the cleared black alone") << frames << nothing;
        row("intro at its height", 4500, intro);
        row("intro finished: nothing this frame", introEnd, nothing);
        row("star field, logo still at the eye", introEnd + 1000, space);
        row("logo over the star field", introEnd + 3000, logo);
        row("no text at 6 s", introEnd + 6000, logo);
        row("text asked for: not yet drawn", textStart, logo);
        row("text behind the logo", textStart + textInView, both);
        row("logo fading, text crawling", introEnd + 21000, both);
        row("logo finished, text drawn in the same frame", logoEnd, text);
        row("text alone over the star field", logoEnd + 30000, text);
        row("text fading", textStart + 95000, text);
        row("text finished: star field only", textEnd, space);
        row("next intro", cycle + 4500, intro);
        row("next intro finished", cycle + introEnd, nothing);
        row("next logo", cycle + introEnd + 3000, logo);
        row("next text asked for", cycle + textStart, logo);
        row("next text", cycle + textStart + textInView, both);
    }

    void stagesThroughACycle()
    {
        QFETCH(QList<qint64>, frames);
        QFETCH(QStringList, drawn);

        CrawlScene scene;
        QVERIFY(scene.open(base));
        QStringList last;
        for (qint64 time : frames)
            last = scene.drawn(base + time);
        QCOMPARE(last, drawn);
    }

    // The crawl's frames follow the clock, not their number: a frame that
    // comes more than 16 s late passes through Logo and text into Text.
    void lateFrameSkipsAStage()
    {
        CrawlScene scene;
        QVERIFY(scene.open(base));
        scene.frame(base + introEnd);
        QCOMPARE(scene.drawn(base + introEnd + 23000), QStringList{"space"});
        // The text started in that frame and is alone with the star field now.
        QCOMPARE(scene.drawn(base + introEnd + 23000 + textInView), (QStringList{"space", "text"}));
    }

    void episodeMovesOn_data()
    {
        QTest::addColumn<int>("episode");
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<int>("next");

        QTest::newRow("IV to V") << 3 << false << 4;
        QTest::newRow("IX to I") << 8 << false << 0;
        QTest::newRow("IX fixed") << 8 << true << 8;
        QTest::newRow("I fixed") << 0 << true << 0;
    }

    void episodeMovesOn()
    {
        QFETCH(int, episode);
        QFETCH(bool, fixed);
        QFETCH(int, next);

        qtApp->setEpisode(episode);
        qtApp->setEpisodeFixed(fixed);
        CrawlScene scene;
        QVERIFY(scene.open(base));
        QSignalSpy textChanged(qtApp, &QtApplication::textChanged);
        scene.runCycle(base);

        QCOMPARE(qtApp->currentEpisode(), next);
        QCOMPARE(textChanged.count(), fixed ? 0 : 1);
        // The next cycle's text is the next episode's picture.
        scene.runUntilText(base + cycle);
        const TextPlacement placement = scene.textPlacement(base + cycle + textStart + 80000);
        QVERIFY(std::abs(placement.proportion - scene.pictureProportion()) < 1e-3);
        QCOMPARE(scene.text->staticText().text(), episodes::html(next));
    }

    // Nine cycles bring the episode round to where it started.
    void nineCyclesShowEveryEpisode()
    {
        qtApp->setEpisode(6);
        CrawlScene scene;
        QVERIFY(scene.open(base));
        QList<int> shown;
        for (int i = 0; i < 9; ++i) {
            scene.runCycle(base + i * cycle);
            shown << qtApp->currentEpisode();
        }
        QCOMPARE(shown, (QList<int>{7, 8, 0, 1, 2, 3, 4, 5, 6}));
    }

    // A change of text reaches a text that is crawling: same place, same
    // opacity, the new picture.
    void textChangedSwapsThePictureInPlace_data()
    {
        QTest::addColumn<qint64>("time"); // of the text
        QTest::addColumn<double>("alpha");
        QTest::newRow("crawling") << qint64(60000) << 1.0;
        QTest::newRow("fading") << qint64(95000) << 0.5;
    }

    void textChangedSwapsThePictureInPlace()
    {
        QFETCH(qint64, time);
        QFETCH(double, alpha);

        CrawlScene scene;
        QVERIFY(scene.open(base));
        for (qint64 t : {qint64(0), introEnd, textStart, logoEnd})
            scene.frame(base + t);
        const qint64 now = base + textStart + time;
        const TextPlacement before = scene.textPlacement(now);

        qtApp->setEpisode(0); // from outside any paint, as the settings dialog does
        const TextPlacement after = scene.textPlacement(now);

        QVERIFY(std::abs(before.alpha - alpha) < 1e-6);
        QCOMPARE(after.alpha, before.alpha);
        QVERIFY((after.centre - before.centre).length() < 1e-4);
        QVERIFY(std::abs(after.centre.z() - (1 - float(time) * 0.00006f)) < 1e-3);
        QVERIFY(std::abs(after.proportion - scene.pictureProportion()) < 1e-3);
        QVERIFY(std::abs(after.proportion - before.proportion) > 0.01);
    }

    // The views alive together (one per screen) play one sequence: every
    // cycle moves the episode on once, whatever the number of views. Each
    // view draws a few milliseconds after the one before, as views painted
    // one after the other do.
    void episodeOverCycles_data()
    {
        QTest::addColumn<int>("views");
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<QList<int>>("episodes"); // the episode after each of three cycles

        QTest::newRow("one view") << 1 << false << QList<int>{4, 5, 6};
        QTest::newRow("two views") << 2 << false << QList<int>{4, 5, 6};
        QTest::newRow("three views") << 3 << false << QList<int>{4, 5, 6};
        QTest::newRow("one view, fixed") << 1 << true << QList<int>{3, 3, 3};
        QTest::newRow("three views, fixed") << 3 << true << QList<int>{3, 3, 3};
    }

    void episodeOverCycles()
    {
        QFETCH(int, views);
        QFETCH(bool, fixed);
        QFETCH(QList<int>, episodes);

        qtApp->setEpisode(3);
        qtApp->setEpisodeFixed(fixed);
        std::vector<std::unique_ptr<CrawlScene>> scenes;
        for (int i = 0; i < views; ++i) {
            scenes.push_back(std::make_unique<CrawlScene>(QSize(240, 135)));
            QVERIFY(scenes.back()->open(base));
        }
        QList<int> shown;
        for (int c = 0; c < episodes.size(); ++c) {
            for (qint64 t : {qint64(0), introEnd, introEnd + 3000, textStart, textStart + textInView, logoEnd, textEnd}) {
                for (int i = 0; i < views; ++i)
                    scenes[i]->frame(base + c * cycle + t + 7 * i);
            }
            shown << qtApp->currentEpisode();
        }
        QCOMPARE(shown, episodes);
        // Every view shows the text of the episode now playing.
        for (const auto &scene : scenes)
            QCOMPARE(scene->text->staticText().text(), episodes::html(episodes.last()));
    }

    // A view that comes late (its window shown after the others drew) joins
    // them at the next step: from the logo on it draws what the first view
    // draws at the same moment, and its text ends with the first's.
    void aLateViewFallsInStep()
    {
        CrawlScene first;
        CrawlScene late;
        QVERIFY(first.open(base));
        QVERIFY(late.open(base + 1500));
        QSignalSpy textChanged(qtApp, &QtApplication::textChanged);
        for (qint64 t : {qint64(0), qint64(1500), introEnd, introEnd + 1500}) {
            first.frame(base + t);
            late.frame(base + t);
        }
        for (qint64 t : {introEnd + 3000, textStart, textStart + 500, logoEnd - 1000, textStart + 60000})
            QCOMPARE(late.outlined(base + t), first.outlined(base + t));
        first.frame(base + textEnd);
        late.frame(base + textEnd);
        QCOMPARE(textChanged.count(), 1);
        QCOMPARE(late.drawn(base + cycle + 1000), QStringList{"intro"});
        QCOMPARE(late.outlined(base + cycle + 4500), first.outlined(base + cycle + 4500));
    }

    // A new context restarts every clock but keeps the stage.
    void initialisingAgainKeepsTheStage()
    {
        CrawlScene scene;
        QVERIFY(scene.open(base));
        for (qint64 t : {qint64(0), introEnd, textStart, logoEnd})
            scene.frame(base + t);
        const qint64 now = base + logoEnd + 1000;
        scene.view.activate();
        scene.crawl->initializeGL();
        // Text stage still; the text starts again behind the eye.
        QCOMPARE(scene.drawn(now), QStringList{"space"});
        QCOMPARE(scene.drawn(now + textInView), (QStringList{"space", "text"}));
    }
};

KORVANEL_TEST_MAIN(TestVisualCrawl)
#include "tst_qtvisualcrawl.moc"
