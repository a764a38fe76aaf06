// The preview when its host goes while it draws, on every true-colour screen
// format: Korvanel.scr /p in a 320x180 host window on an Xvfb screen of 15,
// 16, 24 and 30 bits, the host destroyed at a moment somewhere in a frame
// (0 to 39 ms after the picture first shows, a different one each run).
// Prints, per format, how the runs ended: with 0, with another code, or
// killed by a signal (a crash), and how long each took to end.
//
//   bench/neighbour/bench_hostgone [--runs 40]
//
// It needs no display: each format gets an Xvfb of its own
// (tests/common/xsession.h), with Mesa's software OpenGL. A run takes about
// 1.5 s.

#include "hostwindow.h"
#include "xsession.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr int drawLimitMs = 30000; // for the picture to show
constexpr int endLimitMs = 10000;  // for the preview to end once its host is gone

struct Outcome
{
    int clean = 0;    // ended with 0
    int failed = 0;   // ended with another code, or not in time
    int crashed = 0;  // killed by a signal
    qint64 slowestEndMs = 0;
};

// One run: true when the picture showed (whatever the ending).
bool runOnce(const XSession &session, int moment, Outcome &outcome)
{
    HostWindow host(session.display(), 320, 180);
    std::unique_ptr<QProcess> saver = session.startSaver({QStringLiteral("/p"), QString::number(host.id())});
    QElapsedTimer timer;
    timer.start();
    while (host.brightest() <= 24 && saver->state() == QProcess::Running && timer.elapsed() < drawLimitMs)
        QThread::msleep(20);
    const bool drawn = host.brightest() > 24;
    QThread::msleep(unsigned(moment));
    host.destroy();
    timer.restart();
    const bool ended = saver->waitForFinished(endLimitMs);
    outcome.slowestEndMs = std::max(outcome.slowestEndMs, timer.elapsed());
    if (!ended) {
        XSession::stop(*saver);
        ++outcome.failed;
    } else if (saver->exitStatus() == QProcess::CrashExit) {
        ++outcome.crashed;
    } else if (saver->exitCode() != 0) {
        ++outcome.failed;
    } else {
        ++outcome.clean;
    }
    return drawn;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Runs per screen format."),
                                        QStringLiteral("count"), QStringLiteral("40"));
    parser.addOption(runsOption);
    parser.process(app);
    const int runs = std::max(1, parser.value(runsOption).toInt());
    qputenv("LIBGL_ALWAYS_SOFTWARE", "1");

    std::printf("%-8s %6s %6s %8s %8s %8s %14s\n", "screen", "runs", "drawn", "exit 0", "other", "crashed",
                "slowest end");
    for (const char *depth : {"15", "16", "24", "30"}) {
        XSession session({QStringLiteral("640x360x") + QLatin1String(depth)}, false);
        if (!session.isReady()) {
            std::printf("%-8s no X server\n", depth);
            continue;
        }
        Outcome outcome;
        int drawn = 0;
        for (int run = 0; run < runs; ++run)
            drawn += runOnce(session, (run * 17) % 40, outcome) ? 1 : 0;
        std::printf("%-8s %6d %6d %8d %8d %8d %11lld ms\n", (QByteArray(depth) + " bits").constData(), runs, drawn,
                    outcome.clean, outcome.failed, outcome.crashed, outcome.slowestEndMs);
        std::fflush(stdout);
    }
    return 0;
}
