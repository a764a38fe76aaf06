// What the full-screen saver costs while it runs: frames per second, the
// spread of the intervals between frames, processor time and peak memory.
//
//   xvfb-run -s "-screen 0 1280x720x24 -dpi 96" bench/saver/bench_saver [seconds]
//
// The window runs as in run mode; measuring starts when the intro has ended
// (the logo stage, the star field and the crawl text are the steady work)
// and lasts 20 seconds unless told otherwise.

#include "mainwindow.h"
#include "procstatus.h"
#include "qtapplication.h"

#include <QElapsedTimer>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr qint64 introLength = 9000; // ms: the intro plays before measuring

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5))];
}

} // namespace

int main(int argc, char *argv[])
{
    QtApplication app(argc, argv);
    const qint64 measureMs = argc > 1 ? QByteArray(argv[1]).toLongLong() * 1000 : 20000;

    MainWindow window;
    window.setGeometry(QGuiApplication::primaryScreen()->geometry());
    window.show();

    std::vector<double> intervals; // ms between consecutive frames
    intervals.reserve(size_t(measureMs / 10));
    QElapsedTimer wall;
    qint64 lastFrame = -1;
    std::clock_t cpuAtStart = 0;
    bool measuring = false;

    QObject::connect(&window, &QOpenGLWidget::frameSwapped, &window, [&] {
        if (!measuring)
            return;
        const qint64 now = wall.nsecsElapsed();
        if (lastFrame >= 0)
            intervals.push_back(double(now - lastFrame) / 1e6);
        lastFrame = now;
    });
    QTimer::singleShot(introLength + 500, &window, [&] {
        measuring = true;
        cpuAtStart = std::clock();
        wall.start();
        QTimer::singleShot(int(measureMs), &app, &QCoreApplication::quit);
    });
    app.exec();

    const double seconds = double(wall.elapsed()) / 1000.0;
    const double cpu = double(std::clock() - cpuAtStart) / CLOCKS_PER_SEC;
    std::printf("saver window %dx%d, measured %.1f s from the logo stage on\n", window.width(), window.height(), seconds);
    std::printf("frames per second        %8.2f\n", double(intervals.size() + 1) / seconds);
    std::printf("frame interval median    %8.2f ms\n", percentile(intervals, 0.5));
    std::printf("frame interval p99       %8.2f ms\n", percentile(intervals, 0.99));
    std::printf("frame interval max       %8.2f ms\n", percentile(intervals, 1.0));
    std::printf("cpu seconds per second   %8.3f\n", cpu / seconds);
    std::printf("peak memory              %8.1f MiB\n", double(procStatusKiB("VmHWM")) / 1024.0);
    return 0;
}
