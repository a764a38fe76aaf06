// The account of a kept frame: when the whole frame is due, what is drawn
// again, and what each frame changed, frame after frame. No display needed.

#include "framedamage.h"

#include <QtTest>

namespace {

// The boxes overlap on purpose: smallerLogo lies wholly inside logo and textFarther inside text,
// while logo reaches 20 rows below text. So uniting an old box with its smaller successor gives
// back the old box.
const QRect area(0, 0, 640, 360);
const QRect logo(200, 100, 240, 100);
const QRect smallerLogo(260, 125, 120, 50);
const QRect text(0, 0, 640, 180);
const QRect textFarther(40, 0, 560, 170);

// One frame: lost first or not, begun over `area` with the background
// steady or not, ended with the moving parts where given, kept or not; and
// what the account should answer for it.
struct Frame
{
    QRect area;
    // False makes the frame due whole, whatever was kept before.
    bool steady;
    QRect first, second; // where the moving parts fell
    bool whole;          // expected: due whole
    // Entry 0 is the box the frame before passed as first, entry 1 the one it passed as second.
    QRect redraw[2];     // expected: drawn again (empty where whole)
    QRect changed;       // expected
    bool lostBefore = false;
    // Last, and after another defaulted field: a row that sets it must spell out lostBefore too,
    // as in "false, false".
    bool keep = true;
};

} // namespace

// Lets QtTest carry the frame lists as a data column. The macro has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(QVector<Frame>)

class TestFrameDamage : public QObject
{
    Q_OBJECT

private slots:
    // Each row is a whole sequence, as what a frame should answer depends on the frames before it.
    void frames_data()
    {
        QTest::addColumn<QVector<Frame>>("frames");

        QTest::newRow("the first frame is whole, the next only where the logo was and is")
            << QVector<Frame>{{area, true, logo, {}, true, {}, area},
                              {area, true, smallerLogo, {}, false, {logo, {}}, logo}};
        QTest::newRow("a frame of nothing moving changes nothing")
            << QVector<Frame>{{area, true, {}, {}, true, {}, area}, {area, true, {}, {}, false, {}, QRect()}};
        // The changed area is one rectangle around both parts: text (0,0 640x180) united with logo
        // (down to row 199) gives 0,0 640x200.
        QTest::newRow("two moving parts, each drawn again on its own")
            << QVector<Frame>{{area, true, logo, text, true, {}, area},
                              {area, true, smallerLogo, textFarther, false, {logo, text}, text.united(logo)}};
        // The enclosing box is tried in both places, second and then first; the box inside it
        // comes back empty from redraw().
        QTest::newRow("a box inside the other is drawn once")
            << QVector<Frame>{{area, true, smallerLogo, logo, true, {}, area},
                              {area, true, {}, {}, false, {QRect(), logo}, logo},
                              {area, true, logo, smallerLogo, false, {}, logo},
                              {area, true, {}, {}, false, {logo, QRect()}, logo}};
        QTest::newRow("a background fading in is drawn whole, and the frame after it")
            << QVector<Frame>{{area, false, logo, {}, true, {}, area, false, false},
                              {area, true, logo, {}, true, {}, area},
                              {area, true, logo, {}, false, {logo, {}}, logo}};
        // Here the background is steady, so keep alone makes the second frame whole.
        QTest::newRow("a frame not to be kept makes the next whole")
            << QVector<Frame>{{area, true, {}, {}, true, {}, area, false, false},
                              {area, true, logo, {}, true, {}, area}};
        QTest::newRow("lost between frames: whole")
            << QVector<Frame>{{area, true, logo, {}, true, {}, area},
                              {area, true, logo, {}, true, {}, area, true},
                              {area, true, logo, {}, false, {logo, {}}, logo}};
        // text is 640x180, so cut to the new area it fills all of 320x180, which the third frame
        // then draws again.
        QTest::newRow("a new area: whole, and the old boxes cut to the new")
            << QVector<Frame>{{area, true, text, {}, true, {}, area},
                              {QRect(0, 0, 320, 180), true, text, {}, true, {}, QRect(0, 0, 320, 180)},
                              {QRect(0, 0, 320, 180), true, {}, {}, false, {QRect(0, 0, 320, 180), {}}, QRect(0, 0, 320, 180)}};
        // The first box is cut to 600,300 40x60 and the second to 0,0 10x10. The rectangle around
        // both is the whole area, though the frame itself was not due whole.
        QTest::newRow("boxes reaching past the area count within it")
            << QVector<Frame>{{area, true, QRect(600, 300, 100, 100), {}, true, {}, area},
                              {area, true, QRect(-50, -50, 60, 60), {}, false, {QRect(600, 300, 40, 60), {}},
                               QRect(0, 0, 640, 360)}};
        QTest::newRow("boxes wholly outside the area change nothing")
            << QVector<Frame>{{area, true, QRect(700, 0, 10, 10), {}, true, {}, area},
                              {area, true, QRect(-20, -20, 10, 10), {}, false, {}, QRect()}};
    }

    void frames()
    {
        QFETCH(QVector<Frame>, frames);
        // One account for the whole row, so that each frame starts from what the last one left.
        FrameDamage damage;
        for (int i = 0; i < frames.size(); ++i) {
            const Frame &frame = frames.at(i);
            const QByteArray at = "frame " + QByteArray::number(i);
            if (frame.lostBefore)
                damage.lose();
            QVERIFY2(damage.begin(frame.area, frame.steady) == frame.whole, at.constData());
            QVERIFY2(damage.whole() == frame.whole, at.constData());
            // Read between begin() and end(): it answers from the boxes of the frame before, as
            // this frame's are not given yet.
            const std::array<QRect, 2> redraw = damage.redraw();
            for (int box = 0; box < 2; ++box) {
                // Empty is empty, whatever its corners.
                const bool same = redraw[size_t(box)].isEmpty() ? frame.redraw[box].isEmpty()
                                                                : redraw[size_t(box)] == frame.redraw[box];
                QVERIFY2(same, (at + ", box " + QByteArray::number(box)).constData());
            }
            damage.end(frame.first, frame.second, frame.keep);
            const QRect changed = damage.changed();
            // An empty answer matches any empty expectation, since empty rectangles with different
            // corners compare unequal.
            QVERIFY2(changed.isEmpty() ? frame.changed.isEmpty() : changed == frame.changed,
                     qPrintable(QStringLiteral("%1: changed %2,%3 %4x%5")
                                    .arg(QLatin1String(at))
                                    .arg(changed.x())
                                    .arg(changed.y())
                                    .arg(changed.width())
                                    .arg(changed.height())));
        }
    }
};

QTEST_GUILESS_MAIN(TestFrameDamage)
#include "tst_framedamage.moc"
