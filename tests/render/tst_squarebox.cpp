// Where the shared square falls on the screen, from the matrix and the
// viewport alone: the boxes the crawl draws the star field again over. A box
// too small leaves a trace of the logo or the text behind; one that follows
// corners behind the eye as if they were in front stretches over the wrong
// part of the view.

#include "squarebox.h"
#include "testmain.h"

#include <QMatrix4x4>
#include <QRect>
#include <QtTest>

#include <limits>

namespace {

// The perspective set-up of the visuals (QtVisual::setPerspective()) on a
// viewport of the given size.
QMatrix4x4 perspective(const QSize &viewport)
{
    const float y = 0.2f * viewport.height() / viewport.width();
    QMatrix4x4 matrix;
    matrix.frustum(-0.2f, 0.2f, -y, y, 0.1f, 1000000.0f);
    return matrix;
}

// The crawl text's place at time ms into its crawl (QtVisualText::paintGL()),
// stretched to a picture twice as high as wide: tipped back by 85 degrees,
// 0.6 below the eye and 0.00006 further away each millisecond.
QMatrix4x4 text(const QSize &viewport, int ms)
{
    QMatrix4x4 matrix = perspective(viewport);
    matrix.translate(0, -0.6f, 1 - ms * 0.00006f);
    matrix.scale(1, 2, 1);
    matrix.rotate(-85, 1, 0, 0);
    return matrix;
}

QMatrix4x4 flat(float x, float y, float scale)
{
    QMatrix4x4 matrix;
    matrix.translate(x, y);
    matrix.scale(scale);
    return matrix;
}

} // namespace

class TestSquareBox : public QObject
{
    Q_OBJECT

private slots:
    void box_data()
    {
        QTest::addColumn<QMatrix4x4>("toClip");
        QTest::addColumn<QRect>("viewport");
        QTest::addColumn<QRect>("box"); // an empty one for none

        const QRect wide(0, 0, 320, 180);
        // Half of 333 and of 187 are not whole: no corner falls on a pixel
        // edge, where the rounding of single precision could tip it over.
        const QRect odd(0, 0, 333, 187);
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float infinity = std::numeric_limits<float>::infinity();

        // Under the orthographic set-up (an identity matrix) the square
        // fills the view, and the pixel all round is outside it.
        QTest::newRow("flat, filling the view") << QMatrix4x4() << wide << wide;
        // x 174.8 to 258.1, y 51.4 to 98.2: whole pixels around them and
        // one more all round.
        QTest::newRow("flat, a quarter of the view across") << flat(0.3f, -0.2f, 0.25f) << odd
                                                            << QRect(QPoint(173, 50), QPoint(260, 100));
        QTest::newRow("flat, on a viewport away from the corner")
            << flat(0.3f, -0.2f, 0.25f) << QRect(40, 30, 333, 187) << QRect(QPoint(213, 80), QPoint(300, 130));
        // x -160 to 160: cut at the view's left edge; its right edge 160
        // exactly, so the pixels 160 and 161 are the room for smoothing.
        QTest::newRow("flat, reaching past the left edge") << flat(-1, 0, 1) << wide
                                                           << QRect(QPoint(0, 0), QPoint(161, 179));
        QTest::newRow("flat, off the view") << flat(3, 0, 1) << wide << QRect();
        // Far beyond an edge every corner is far past the int range in
        // pixels; at infinity, infinitely so. Nothing of it is in the view.
        QTest::newRow("flat, far beyond the right edge") << flat(1e12f, 0, 1) << wide << QRect();
        QTest::newRow("flat, far beyond the left edge") << flat(-1e12f, 0, 1) << wide << QRect();
        QTest::newRow("flat, far above the top") << flat(0, 1e12f, 1) << wide << QRect();
        QTest::newRow("flat, far below the bottom") << flat(0, -1e12f, 1) << wide << QRect();
        QTest::newRow("flat, at infinity to the right") << flat(infinity, 0, 1) << wide << QRect();
        QTest::newRow("flat, at infinity below") << flat(0, -infinity, 1) << wide << QRect();

        // 2.5 in front of the eye: x 133.2 to 199.8, y 60.2 to 126.8.
        QMatrix4x4 ahead = perspective(odd.size());
        ahead.translate(0, 0, -2.5f);
        QTest::newRow("receding, in front of the eye") << ahead << odd << QRect(QPoint(132, 59), QPoint(201, 128));
        // 10 s in, the text's far edge is 0.6 in front of the eye (at y
        // 34.1) and its near edge 1.4 behind it. What is in front of the
        // near plane spreads across the whole width and below the bottom.
        // Its corners behind the eye, projected as they are, would land
        // above the far edge (at y 139.7).
        QTest::newRow("tilted, cut by the near plane") << text(odd.size(), 10000) << odd
                                                       << QRect(QPoint(0, 0), QPoint(332, 36));
        // At its start even the far edge is behind the eye (by 0.004).
        QTest::newRow("tilted, wholly behind the eye") << text(odd.size(), 0) << odd << QRect();

        QMatrix4x4 nanDepth;
        nanDepth(2, 3) = nan;
        QTest::newRow("depth not a number: nothing in front") << nanDepth << wide << QRect();
        QMatrix4x4 nanPlace;
        nanPlace(0, 0) = nan;
        QTest::newRow("place not a number: the whole view") << nanPlace << wide << wide;
        // Infinitely wide and half as high as the view (y 45 to 135): the
        // width is the view's, without overflowing int on the way.
        QMatrix4x4 infinitelyWide;
        infinitelyWide.scale(infinity, 0.5f);
        QTest::newRow("infinitely wide: as wide as the view") << infinitelyWide << wide
                                                              << QRect(QPoint(0, 44), QPoint(319, 136));
    }

    void box()
    {
        QFETCH(QMatrix4x4, toClip);
        QFETCH(QRect, viewport);
        QFETCH(QRect, box);

        const QRect actual = squareBox(toClip, viewport);
        if (box.isEmpty())
            QVERIFY2(actual.isEmpty(), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                      .arg(actual.x())
                                                      .arg(actual.y())
                                                      .arg(actual.width())
                                                      .arg(actual.height())));
        else
            QCOMPARE(actual, box);
    }
};

KORVANEL_TEST_MAIN(TestSquareBox)
#include "tst_squarebox.moc"
