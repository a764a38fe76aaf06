// Run mode end to end on a Windows desktop of two monitors side by side, of
// one size: Korvanel.scr /s covers both, both show the same moment of one
// sequence, and one key ends it. scripts/test-windows runs the tests
// labelled two-monitors on such a desktop.

#include "testmain.h"
#include "winsession.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

using namespace winsession;

namespace {

// How large the yellow (the logo, and later the crawl's text) on a monitor
// of a grab is: the square root of its yellow summed over the monitor, a
// length in pixels that grows as the logo's width grows. Summed over every
// pixel, so that a pixel more or less at its edges weighs little.
double yellowSize(const QImage &grab, const QRect &monitor)
{
    double yellow = 0;
    for (int y = monitor.top(); y <= monitor.bottom(); ++y)
        for (int x = monitor.left(); x <= monitor.right(); ++x) {
            const QRgb pixel = grab.pixel(x, y);
            yellow += std::max(0, std::min(qRed(pixel), qGreen(pixel)) - qBlue(pixel)) / 255.0;
        }
    return std::sqrt(yellow);
}

// The width in pixels of the yellow across the middle fifth of a monitor's
// height: the logo's while it is large, before the text comes into view.
int yellowWidth(const QImage &grab, const QRect &monitor)
{
    int left = monitor.right() + 1, right = monitor.left() - 1;
    for (int y = monitor.center().y() - monitor.height() / 10; y <= monitor.center().y() + monitor.height() / 10; ++y)
        for (int x = monitor.left(); x <= monitor.right(); ++x) {
            const QRgb pixel = grab.pixel(x, y);
            if (qRed(pixel) > 150 && qGreen(pixel) > 100 && qBlue(pixel) < 90) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    return right >= left ? right - left + 1 : 0;
}

// Whether a monitor of a grab shows the intro: its lines are light blue,
// which neither the splash (the yellow logo) nor the star field has.
bool showsTheIntro(const QImage &grab, const QRect &monitor)
{
    int blue = 0;
    for (int y = monitor.top(); y <= monitor.bottom(); ++y)
        for (int x = monitor.left(); x <= monitor.right(); ++x) {
            const QRgb pixel = grab.pixel(x, y);
            if (qBlue(pixel) > 100 && qBlue(pixel) > qRed(pixel) + 60 && ++blue > 100)
                return true;
        }
    return false;
}

} // namespace

class TestWindowsTwoMonitors : public QObject
{
    Q_OBJECT

    // The monitors as the system tells them, left to right.
    static QList<QRect> monitors()
    {
        QList<QRect> geometries;
        for (QScreen *screen : QGuiApplication::screens())
            geometries << screen->geometry();
        std::sort(geometries.begin(), geometries.end(),
                  [](const QRect &a, const QRect &b) { return a.x() < b.x(); });
        return geometries;
    }

private slots:
    void initTestCase()
    {
        // On one monitor this test would test nothing of what it is for.
        QCOMPARE(GetSystemMetrics(SM_CMONITORS), 2);
        const QList<QRect> both = monitors();
        QCOMPARE(both.size(), 2);
        QCOMPARE(both.at(0).size(), both.at(1).size());
        QVERIFY(!both.at(0).intersects(both.at(1)));
    }

    void init() { clearSettings(); }

    // At any moment the logo on one monitor is the size it is on the other,
    // measured in one grab of both, from when it first fits a monitor until
    // it is a fifth of the monitor's width; a key then ends the saver.
    void bothMonitorsShowOneSequenceAndAKeyEndsIt()
    {
        const QList<QRect> heads = monitors();
        std::unique_ptr<Process> saver = startSaver({QStringLiteral("/s")});

        // One window on each monitor (the splashes gone), one of them in
        // the foreground with the keyboard focus.
        QList<quintptr> windows;
        const bool covered = waitFor([&] {
            windows = visibleWindows(saver->processId());
            QList<QRect> geometries;
            for (quintptr window : qAsConst(windows))
                geometries << geometry(window);
            std::sort(geometries.begin(), geometries.end(),
                      [](const QRect &a, const QRect &b) { return a.x() < b.x(); });
            return geometries == heads
                && std::any_of(windows.begin(), windows.end(), [](quintptr w) { return hasKeyboardFocus(w); });
        }, 60000);
        if (!covered) {
            for (quintptr window : qAsConst(windows)) {
                const QRect r = geometry(window);
                qWarning("window %llu at %d,%d %dx%d", quint64(window), r.x(), r.y(), r.width(), r.height());
            }
            stop(*saver);
            QFAIL("no saver window in the foreground and one covering each monitor");
        }

        // One grab of the whole desktop; the monitors in its coordinates.
        const QRect desktop = heads.at(0).united(heads.at(1));
        const QRect left = heads.at(0).translated(-desktop.topLeft());
        const QRect right = heads.at(1).translated(-desktop.topLeft());
        const int width = left.width();

        // The intro, on both monitors in one grab; then the logo, once it
        // fits a monitor, for as long as it is more than a fifth of it.
        bool introSeen = false;
        QList<QPair<double, double>> sizes; // of the logo on the two monitors, grab by grab
        waitFor([&] {
            if (!saver->isRunning())
                return true;
            const QImage grab = grabScreen(desktop);
            if (!introSeen) {
                introSeen = showsTheIntro(grab, left) && showsTheIntro(grab, right);
                return false;
            }
            const int first = yellowWidth(grab, left), second = yellowWidth(grab, right);
            if (first > width / 40 && first < width - 40 && second > width / 40 && second < width - 40)
                sizes << qMakePair(yellowSize(grab, left), yellowSize(grab, right));
            return sizes.size() >= 3 && first < width / 5 && second < width / 5;
        }, 90000);
        QVERIFY2(saver->isRunning(), "the saver ended by itself");
        QVERIFY2(introSeen, "the intro was not seen on both monitors at once");
        QVERIFY2(sizes.size() >= 3, "the logo was not seen receding on both monitors");
        for (const auto &pair : qAsConst(sizes)) {
            const double ratio = pair.first / pair.second;
            QVERIFY2(ratio > 0.97 && ratio < 1.03,
                     qPrintable(QStringLiteral("the logo's yellow %1 on one monitor and %2 on the other")
                                    .arg(pair.first, 0, 'f', 1)
                                    .arg(pair.second, 0, 'f', 1)));
        }
        QCOMPARE(visibleWindows(saver->processId()).size(), 2);

        pressKey(VK_SPACE);
        QVERIFY(endsWithZero(*saver, 10000));
    }
};

KORVANEL_TEST_MAIN(TestWindowsTwoMonitors)
#include "tst_windowstwomonitors.moc"
