// The intro, the logo, the star field and the text: opacity, placement and
// signals at their key times, read from what they hand to GL. The clock
// starts 30 days into the run, where a single-precision clock could no
// longer tell one millisecond from the next.

#include "glfeedback.h"
#include "qtgeometrysquare.h"
#include "qtvisualintro.h"
#include "qtvisualkorvanel.h"
#include "qtvisualspace.h"
#include "qtvisualtext.h"
#include "testmain.h"
#include "testview.h"

#include <QImage>
#include <QMatrix4x4>
#include <QSignalSpy>

#include <cmath>

using namespace korvanel::test;

namespace {

// 30 days and a bit, in ms: float steps are 256 ms apart here.
constexpr qint64 base = 30LL * 24 * 3600 * 1000 + 321;

// The bound is inclusive, and a NaN on either side compares false, so a broken computation fails
// the check.
bool near(double actual, double expected, double tolerance)
{
    return std::abs(actual - expected) <= tolerance;
}

} // namespace

// The tests share one 800 by 400 view and one square, except for the proportions test, which opens
// a view per shape. Each test builds its own visuals, moves the application's clock to a chosen
// time, paints once or more and checks the captured polygons and the signals sent.
class TestVisuals : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The 2:1 shape and the size enter the expected numbers further down: 800 * width for the
        // logo, its centre at 400, 200, and the window coordinates of the text's corners.
        m_view = std::make_unique<TestView>(800, 400);
        QVERIFY(m_view->open());
        m_view->activate();
        m_square = std::make_unique<QtGeometrySquare>(m_view.get());
        m_square->initializeGL();
    }

    void cleanupTestCase()
    {
        // The square was made with a pointer to the view, so it goes first, while the view still
        // exists.
        m_square.reset();
        m_view.reset();
        qtApp->clearClock();
    }

    // QTest runs this before each test function and again before each data row, so a time set by
    // one row does not leak into the next.
    void init()
    {
        qtApp->setClock(base);
        // The proportions test activates views of its own that are gone when it returns, so the
        // shared one has to be activated again.
        m_view->activate();
    }

    void objectNames()
    {
        QtVisualIntro intro(m_square.get(), m_view.get());
        QtVisualKorvanel logo(m_square.get(), m_view.get());
        QtVisualSpace space(m_square.get(), m_view.get());
        QtVisualText text(m_square.get(), m_view.get(), DrawingProfile::chosen().textFiltering);
        QCOMPARE(intro.objectName(), QStringLiteral("QtVisualIntro"));
        QCOMPARE(logo.objectName(), QStringLiteral("QtVisualKorvanel"));
        QCOMPARE(space.objectName(), QStringLiteral("QtVisualSpace"));
        QCOMPARE(text.objectName(), QStringLiteral("QtVisualText"));
        QCOMPARE(intro.parent(), m_view.get());
    }

    // Opacity follows half a sine wave over 9 s, sin(pi * time / 9000). It rises from 0 to 1 at
    // 4500 ms and falls back to 0 at 9000 ms.
    void intro_data()
    {
        QTest::addColumn<int>("time");
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<double>("alpha");

        // Black, as the cleared frame is: nothing drawn, and no picture
        // needed for it.
        QTest::newRow("at the start, black: nothing drawn") << 0 << false << 0.0;
        QTest::newRow("a quarter in") << 2250 << true << std::sin(M_PI / 4);
        QTest::newRow("half-way, opaque") << 4500 << true << 1.0;
        // sin(pi * 8999 / 9000) is about 0.00035: almost black, yet still drawn and not finished.
        // Together with the next row this pins the end to exactly 9000 ms.
        QTest::newRow("a millisecond before the end") << 8999 << true << std::sin(M_PI * 8999 / 9000);
        QTest::newRow("at 9 s, finished") << 9000 << false << 0.0;
        QTest::newRow("a minute later, finished") << 60000 << false << 0.0;
    }

    void intro()
    {
        QFETCH(int, time);
        QFETCH(bool, drawn);
        QFETCH(double, alpha);

        // The clock still stands at base here, so base + time below is a local time of time ms
        // without a call to start().
        QtVisualIntro intro(m_square.get(), m_view.get());
        intro.initializeGL();
        QSignalSpy finished(&intro, &QtVisual::finished);
        qtApp->setClock(base + time);
        // The intro sets its own projection, whatever the owner left.
        intro.setPerspective();
        const QVector<FeedbackPolygon> polygons = captureFeedback([&] { intro.paintGL(); });

        QCOMPARE(finished.count(), time >= 9000 ? 1 : 0);
        QCOMPARE(!polygons.isEmpty(), drawn);
        // The picture is there only for a frame that shows it; a single paint at 0 ms or after the
        // end leaves the texture null.
        QCOMPARE(intro.texture() != nullptr, drawn);
        if (!drawn)
            return;
        QVERIFY(drawnFlatAt(polygons, alpha));
        QVERIFY(!glIsEnabled(GL_DEPTH_TEST));
    }

    // On any view the intro picture is shown whole at its own proportions,
    // as large as fits and centred, and the star field covers the whole
    // view at its own proportions, cropped: the middle of the picture, as
    // much of it as the view's shape shows.
    void picturesKeepTheirProportions_data()
    {
        QTest::addColumn<QSize>("viewSize");
        QTest::newRow("16:9") << QSize(640, 360);
        QTest::newRow("21:9") << QSize(840, 360);
        QTest::newRow("4:3") << QSize(480, 360);
        QTest::newRow("2:1") << QSize(800, 400);
        QTest::newRow("portrait 9:16") << QSize(270, 480);
    }

    // Each row opens a view of its own, because the shape of the view is what varies.
    void picturesKeepTheirProportions()
    {
        QFETCH(QSize, viewSize);
        TestView view(viewSize.width(), viewSize.height());
        QVERIFY(view.open());
        view.activate();
        QtGeometrySquare square(&view);
        square.initializeGL();
        const double w = viewSize.width();
        const double h = viewSize.height();

        QtVisualIntro intro(&square, &view);
        intro.initializeGL();
        // 4500 ms is the intro's brightest moment. At 0 ms it would draw nothing and there would
        // be no bounds to measure.
        qtApp->setClock(base + 4500);
        const FeedbackBounds picture(captureFeedback([&] { intro.paintGL(); }));
        QVERIFY2(near(picture.width() / picture.height(), 1454.0 / 818.0, 1e-3),
                 qPrintable(QStringLiteral("%1 x %2").arg(picture.width()).arg(picture.height())));
        // One direction must fill the view. In 480 by 360 the width does, and the picture is 480 *
        // 818 / 1454, about 270 pixels high; in 840 by 360 the height does.
        QVERIFY(near(picture.width(), w, 1e-2) || near(picture.height(), h, 1e-2));
        QVERIFY(picture.width() <= w + 1e-2 && picture.height() <= h + 1e-2);
        // Equal margins on both sides make left + right equal to the view's width, and likewise
        // bottom + top its height.
        QVERIFY(near(picture.left + picture.right, w, 1e-2) && near(picture.bottom + picture.top, h, 1e-2));

        QtVisualSpace space(&square, &view);
        space.initializeGL();
        qtApp->setClock(base + 1000);
        space.setOrthographic();
        const FeedbackBounds stars(captureFeedback([&] { space.paintGL(); }));
        QVERIFY(near(stars.left, 0, 1e-2) && near(stars.right, w, 1e-2));
        QVERIFY(near(stars.bottom, 0, 1e-2) && near(stars.top, h, 1e-2));
        // The part of the picture shown has the view's shape: no stretching.
        const double shownWidth = (stars.sMax - stars.sMin) * 1920;
        const double shownHeight = (stars.tMax - stars.tMin) * 1080;
        // In a 480 by 360 view the full height of 1080 is shown and s spans 0.75, so 1440 by 1080
        // picture pixels are visible, 4:3 like the view.
        QVERIFY2(near(shownWidth / shownHeight, w / h, 1e-3),
                 qPrintable(QStringLiteral("%1 x %2").arg(shownWidth).arg(shownHeight)));
        // Cropping takes place in one direction at most. At 840 by 360 s spans the whole 0 to 1,
        // while t spans only about 0.76.
        QVERIFY(near(stars.sMax - stars.sMin, 1, 1e-4) || near(stars.tMax - stars.tMin, 1, 1e-4));
        // The crop takes the same amount from both sides: a span of 0.75 runs from 0.125 to 0.875,
        // which adds up to 1.
        QVERIFY(near(stars.sMin + stars.sMax, 1, 1e-4) && near(stars.tMin + stars.tMax, 1, 1e-4));
    }

    void introFinishesOnEveryLaterCallAndRestarts()
    {
        QtVisualIntro intro(m_square.get(), m_view.get());
        intro.initializeGL();
        QSignalSpy finished(&intro, &QtVisual::finished);
        qtApp->setClock(base + 9500);
        // The signal is not limited to one per run: each paint past the end sends it again, so an
        // owner must cope with repeats.
        for (int call = 1; call <= 3; ++call) {
            QVERIFY(captureFeedback([&] { intro.paintGL(); }).isEmpty());
            QCOMPARE(finished.count(), call);
        }

        // A restart puts the local time back near 0: transparent again.
        intro.start();
        // start() was called with the clock at base + 9500, so this is local time 1 ms and the
        // expected opacity is sin(pi / 9000).
        qtApp->setClock(base + 9501);
        const QVector<FeedbackPolygon> polygons = captureFeedback([&] { intro.paintGL(); });
        QCOMPARE(finished.count(), 3);
        QVERIFY(drawnFlatAt(polygons, std::sin(M_PI / 9000)));
    }

    // Each row plays its frames in order on one logo. The signals are gathered over all of them,
    // while drawn, alpha and width describe the last frame only. A width of 0 means that the size
    // is not checked.
    void logo_data()
    {
        QTest::addColumn<QList<int>>("frames");
        QTest::addColumn<QStringList>("emitted");
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<double>("alpha");
        QTest::addColumn<double>("width"); // on screen, as a share of the view's width

        const QStringList none;
        const QStringList text = {"startText"};
        // The widths in these rows fit a distance of 0.02 * t * t, t in seconds, with a visible
        // width of 4 times the distance and a square 2 wide. At 5 s the distance is 0.5 and the
        // share 1, at 20 s it is 8 and the share 1/16. At 2 s it is 0.08, nearer than a near plane
        // at 0.1.
        QTest::newRow("in front of the near plane at 2 s") << QList<int>{2000} << none << false << 1.0 << 0.0;
        QTest::newRow("as wide as the view at 5 s") << QList<int>{5000} << none << true << 1.0 << 1.0;
        // The text is requested strictly after 6000 ms, so a frame at exactly 6000 sends nothing.
        // The share is about 0.69, or 556 of the 800 pixels.
        QTest::newRow("no text at 6 s") << QList<int>{6000} << none << true << 1.0 << 1.0 / (2 * 0.72);
        QTest::newRow("text a millisecond after 6 s") << QList<int>{6000, 6001} << text << true << 1.0 << 0.0;
        QTest::newRow("text in the first frame at 7 s") << QList<int>{7000} << text << true << 1.0 << 0.0;
        QTest::newRow("text once per start") << QList<int>{6001, 7000, 12000, 19000} << text << true << 1.0 << 0.0;
        QTest::newRow("a sixteenth of the view at 20 s") << QList<int>{20000} << text << true << 1.0 << 1.0 / 16;
        // The rows at 20, 21 and 22 s put the fade in the last two seconds: opacity 1, then 0.5,
        // then finished.
        QTest::newRow("half faded at 21 s") << QList<int>{6001, 21000} << text << true << 0.5 << 0.0;
        QTest::newRow("finished at 22 s") << QList<int>{6001, 22000} << QStringList{"startText", "finished"} << false
                                          << 0.0 << 0.0;
        // When the first paint comes after both moments, that one paint sends both signals, the
        // request for the text first.
        QTest::newRow("text and finished in one late first frame")
            << QList<int>{23000} << QStringList{"startText", "finished"} << false << 0.0 << 0.0;
        QTest::newRow("finished on every later call")
            << QList<int>{22000, 23000, 40000} << QStringList{"startText", "finished", "finished", "finished"} << false
            << 0.0 << 0.0;
    }

    void logo()
    {
        QFETCH(QList<int>, frames);
        QFETCH(QStringList, emitted);
        QFETCH(bool, drawn);
        QFETCH(double, alpha);
        QFETCH(double, width);

        QtVisualKorvanel logo(m_square.get(), m_view.get());
        logo.initializeGL();
        // Both signals append to one list, so their order relative to each other is checked too,
        // which two separate spies could not show.
        QStringList order;
        connect(&logo, &QtVisualKorvanel::startText, this, [&] { order << "startText"; });
        connect(&logo, &QtVisual::finished, this, [&] { order << "finished"; });

        QVector<FeedbackPolygon> polygons;
        for (int time : frames) {
            qtApp->setClock(base + time);
            logo.setPerspective();
            polygons = captureFeedback([&] { logo.paintGL(); });
        }

        QCOMPARE(order, emitted);
        QCOMPARE(!polygons.isEmpty(), drawn);
        if (!drawn)
            return;
        QVERIFY(near(feedbackAlpha(polygons), alpha, 1e-6));
        if (width > 0) {
            // Centred, with the picture's own proportions.
            const FeedbackBounds bounds(polygons);
            QVERIFY2(near(bounds.width(), 800 * width, 0.01), qPrintable(QString::number(bounds.width())));
            // The picture is 2000 by 855, so at 20 s the logo is 50 pixels wide and about 21.4
            // high.
            QVERIFY(near(bounds.height(), bounds.width() * 855.0 / 2000.0, 0.01));
            QVERIFY(near((bounds.left + bounds.right) / 2, 400, 0.01));
            QVERIFY(near((bounds.bottom + bounds.top) / 2, 200, 0.01));
        }
    }

    void logoAsksForTheTextAgainAfterARestart()
    {
        QtVisualKorvanel logo(m_square.get(), m_view.get());
        logo.initializeGL();
        QSignalSpy startText(&logo, &QtVisualKorvanel::startText);
        qtApp->setClock(base + 6001);
        // Only the signal counts in this test, so the paints run without a projection or a
        // capture.
        logo.paintGL();
        QCOMPARE(startText.count(), 1);

        // The owner clears the flag and restarts: another 6 s, another request.
        logo.setTextStarted(false);
        logo.start();
        // Exactly 6000 ms after the restart: the limit is strict in the second run as well, so the
        // count stays at 1 until the next millisecond.
        qtApp->setClock(base + 6001 + 6000);
        logo.paintGL();
        QCOMPARE(startText.count(), 1);
        qtApp->setClock(base + 6001 + 6001);
        logo.paintGL();
        QCOMPARE(startText.count(), 2);
    }

    // Opacity rises linearly over the first second and then stays at 1.
    void space_data()
    {
        QTest::addColumn<qint64>("time");
        QTest::addColumn<double>("alpha");

        // QTest checks that a value streamed into a row has the column's type, so a plain int
        // would not do for a qint64 column.
        QTest::newRow("at the start") << qint64(0) << 0.0;
        QTest::newRow("half a second in") << qint64(500) << 0.5;
        QTest::newRow("after one second") << qint64(1000) << 1.0;
        QTest::newRow("a week later") << qint64(7) * 24 * 3600 * 1000 << 1.0;
    }

    void space()
    {
        QFETCH(qint64, time);
        QFETCH(double, alpha);

        QtVisualSpace space(m_square.get(), m_view.get());
        space.initializeGL();
        QSignalSpy finished(&space, &QtVisual::finished);
        qtApp->setClock(base + time);
        space.setOrthographic();
        const QVector<FeedbackPolygon> polygons = captureFeedback([&] { space.paintGL(); });

        // The star field has no end of its own: even the row a week in sends no finished signal.
        QCOMPARE(finished.count(), 0);
        QVERIFY(drawnFlatAt(polygons, alpha));
    }

    // The text is opaque up to 90 s and fades linearly over the next 10 s, so at 99999 ms 1/10000
    // of the opacity is left.
    void text_data()
    {
        QTest::addColumn<int>("time");
        QTest::addColumn<bool>("finishes");
        QTest::addColumn<double>("alpha");

        QTest::newRow("behind the eye at the start") << 0 << false << 1.0;
        QTest::newRow("crawling at 60 s") << 60000 << false << 1.0;
        QTest::newRow("still opaque at 90 s") << 90000 << false << 1.0;
        QTest::newRow("half faded at 95 s") << 95000 << false << 0.5;
        QTest::newRow("almost gone a millisecond before 100 s") << 99999 << false << 0.0001;
        QTest::newRow("finished at 100 s") << 100000 << true << 0.0;
    }

    void text()
    {
        QFETCH(int, time);
        QFETCH(bool, finishes);
        QFETCH(double, alpha);

        QtVisualText text(m_square.get(), m_view.get(), DrawingProfile::chosen().textFiltering);
        text.initializeGL();
        QSignalSpy finished(&text, &QtVisual::finished);
        qtApp->setClock(base + time);
        text.setPerspective();
        const QVector<FeedbackPolygon> polygons = captureFeedback([&] { text.paintGL(); });

        QCOMPARE(finished.count(), finishes ? 1 : 0);
        // At 0 ms the square is centred at z = 1, and the tilt brings its farthest edge only to
        // about 0.004, still behind an eye that looks along negative z. Nothing is drawn, and the
        // row's alpha is not compared.
        if (finishes || time == 0) {
            QVERIFY(polygons.isEmpty());
            return;
        }
        QVERIFY(near(feedbackAlpha(polygons), alpha, 1e-6));

        // Where the square should be: tipped back by 85 degrees, stretched to
        // the text's proportion, 0.6 below the eye and 0.00006 further away
        // per millisecond.
        const QImage image = text.renderImage();
        const float proportion = float(image.height()) / image.width();
        QMatrix4x4 projection;
        projection.frustum(-0.2f, 0.2f, -0.1f, 0.1f, 0.1f, 1000000.0f);
        // QMatrix4x4 multiplies each step on the right, so a point is rotated first, then
        // stretched, then moved. The stretch therefore acts on the eye's y axis after the tilt,
        // not along the text; exchanging the two calls would move the corners.
        QMatrix4x4 model;
        // At 60 s this gives z = 1 - 3.6 = -2.6. The tilted square then reaches from about -1.6 to
        // -3.6, all beyond the near plane, so its four corners are not clipped.
        model.translate(0, -0.6f, 1 - time * 0.00006f);
        model.scale(1, proportion, 1);
        model.rotate(-85, 1, 0, 0);
        QVector<QPointF> expected;
        // Dividing by w gives coordinates from -1 to 1, which adding 1 and multiplying by 400 and
        // 200 turns into pixels of the 800 by 400 view, with y counted from the bottom.
        for (const QPointF corner : {QPointF(-1, -1), QPointF(-1, 1), QPointF(1, -1), QPointF(1, 1)}) {
            const QVector4D clip = projection * model * QVector4D(float(corner.x()), float(corner.y()), 0, 1);
            expected << QPointF((clip.x() / clip.w() + 1) * 400, (clip.y() / clip.w() + 1) * 200);
        }
        const QVector<QPointF> corners = feedbackCorners(polygons);
        QCOMPARE(corners.size(), 4);
        // The corners are matched by position within 0.05 pixels, so the order in which they were
        // captured does not matter.
        for (const QPointF &corner : expected) {
            const bool found = std::any_of(corners.begin(), corners.end(), [&](const QPointF &c) {
                return near(c.x(), corner.x(), 0.05) && near(c.y(), corner.y(), 0.05);
            });
            QVERIFY2(found, qPrintable(QStringLiteral("corner %1, %2").arg(corner.x()).arg(corner.y())));
        }
    }

private:
    // Declared before the square, so that it is destroyed after it if the two are still set when
    // the test object goes.
    std::unique_ptr<TestView> m_view;
    std::unique_ptr<QtGeometrySquare> m_square;
};

KORVANEL_TEST_MAIN(TestVisuals)
#include "tst_qtvisuals.moc"
