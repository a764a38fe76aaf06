// Soak run of the full-screen saver: the animation clock runs 60 times
// faster than the wall clock, so that the title sequence (intro, logo, crawl
// and the next episode's text rendered anew) cycles every two seconds or so,
// and the resident memory is printed as it goes. A leak shows as a trend.
//
//   xvfb-run -s "-screen 0 1280x720x24 -dpi 96" bench/saver/bench_soak [cycles]
//
// One cycle is one text ended and the next one rendered (330 by default).

#include "mainwindow.h"
#include "procstatus.h"
#include "qtapplication.h"

#include <QElapsedTimer>
#include <QScreen>

#include <algorithm>
#include <numeric>
#include <cstdio>
#include <vector>

namespace {

constexpr qint64 speedUp = 60;

} // namespace

int main(int argc, char *argv[])
{
    QtApplication app(argc, argv);
    const int cycles = argc > 1 ? QByteArray(argv[1]).toInt() : 330;

    MainWindow window;
    window.setGeometry(QGuiApplication::primaryScreen()->geometry());
    QElapsedTimer wall;
    wall.start();
    QObject::connect(&window, &QOpenGLWidget::frameSwapped, &window,
                     [&] { app.setClock(wall.elapsed() * speedUp); });

    std::vector<double> samples; // MiB, one per cycle
    QObject::connect(&app, &QtApplication::textChanged, &window, [&] {
        samples.push_back(double(procStatusKiB("VmRSS")) / 1024.0);
        const size_t n = samples.size();
        if (n % 10 == 0)
            std::printf("cycle %4zu  episode %d  resident %7.1f MiB  %6.1f s\n", n, app.currentEpisode(),
                        samples.back(), double(wall.elapsed()) / 1000.0);
        std::fflush(stdout);
        if (int(n) >= cycles)
            app.quit();
    });
    window.show();
    app.exec();

    if (samples.size() < 4)
        return 1;
    // The first quarter against the last: a leak makes the last larger.
    const size_t quarter = samples.size() / 4;
    const auto mean = [](auto first, auto last) { return std::accumulate(first, last, 0.0) / double(last - first); };
    std::printf("cycles %zu  resident min %.1f max %.1f MiB  first quarter %.1f  last quarter %.1f MiB\n",
                samples.size(), *std::min_element(samples.begin(), samples.end()),
                *std::max_element(samples.begin(), samples.end()), mean(samples.begin(), samples.begin() + quarter),
                mean(samples.end() - quarter, samples.end()));
    return 0;
}
