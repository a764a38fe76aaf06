// Memory of the full-screen saver across episode changes. One episode plays
// for about 115 s; here the animation clock jumps 2 s ahead before every
// frame, so ten whole cycles (intro, logo, crawl, the next episode's text
// rendered) pass in a minute or less. After each change of episode the
// resident and the anonymous memory are printed; what the tenth change holds
// above the first is what the episodes leave behind.
//
//   xvfb-run -s "-screen 0 1920x1080x24 -dpi 96" bench/startup/bench_episodes [changes]
//
// bench_startup runs it on a 1920x1080 screen of its own and takes its
// figures into its table.

#include "episodes.h"
#include "mainwindow.h"
#include "platform.h"
#include "procstatus.h"
#include "qtapplication.h"

#include <QElapsedTimer>
#include <QScreen>

#include <cstdio>

namespace {

constexpr qint64 clockStep = 2000; // ms of the animation clock per frame
constexpr qint64 giveUpAfter = 300000; // ms of wall time

double residentMiB() { return double(procStatusKiB("VmRSS")) / 1024.0; }
double anonymousMiB() { return double(procFileKiB(QStringLiteral("/proc/self/smaps_rollup"), "Anonymous")) / 1024.0; }

} // namespace

int main(int argc, char *argv[])
{
    // As Korvanel.scr starts.
    platform::keepHeapLean();
    QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL);
    QtApplication app(argc, argv);
    const int changes = argc > 1 ? QByteArray(argv[1]).toInt() : 10;

    qint64 clock = 0; // ms: the visuals start at 0 when the view is initialised
    app.setClock(clock);

    MainWindow window;
    window.setGeometry(QGuiApplication::primaryScreen()->geometry());
    bool swapped = false;
    int frames = 0;
    QObject::connect(&window, &QOpenGLWidget::frameSwapped, &window, [&] {
        swapped = true;
        ++frames;
    });
    int changed = 0;
    bool changePending = false;
    QObject::connect(&app, &QtApplication::textChanged, &window, [&] { changePending = true; });
    window.showFullScreen();
    std::printf("window %dx%d, %lld ms of the clock per frame\n", window.width(), window.height(),
                static_cast<long long>(clockStep));

    double firstResident = 0, firstAnonymous = 0; // MiB, after the first change
    double lastResident = 0, lastAnonymous = 0;   // MiB, after the latest
    QElapsedTimer wall;
    wall.start();
    while (changed < changes && wall.elapsed() < giveUpAfter) {
        // One frame at a time: the clock moves only once the last frame is
        // on screen, so every stage of every cycle is drawn at least once.
        swapped = false;
        window.update();
        while (!swapped && wall.elapsed() < giveUpAfter)
            app.processEvents(QEventLoop::WaitForMoreEvents);
        if (changePending) {
            // Sampled one frame after the change: the new text is rendered
            // and the intro of the next cycle is drawing.
            changePending = false;
            ++changed;
            lastResident = residentMiB();
            lastAnonymous = anonymousMiB();
            if (changed == 1) {
                firstResident = lastResident;
                firstAnonymous = lastAnonymous;
            }
            std::printf("change %2d  episode %-4s  resident %7.1f MiB  anonymous %7.1f MiB  frame %5d  %5.1f s\n",
                        changed, qPrintable(episodes::numeral(app.currentEpisode())), lastResident, lastAnonymous,
                        frames, double(wall.elapsed()) / 1000.0);
            std::fflush(stdout);
        }
        clock += clockStep;
        app.setClock(clock);
    }
    if (changed < changes) {
        std::printf("only %d changes of episode in %lld s\n", changed, static_cast<long long>(giveUpAfter / 1000));
        return 1;
    }
    std::printf("change %d - change 1: resident %+.1f MiB  anonymous %+.1f MiB\n", changes,
                lastResident - firstResident, lastAnonymous - firstAnonymous);
    return 0;
}
