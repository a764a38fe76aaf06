// What the saver costs the other programs on its X server. Korvanel runs as
// XScreenSaver runs it, `korvanel --root` with XSCREENSAVER_WINDOW naming a
// host window of ours, and while it plays an ordinary client, on a
// connection of its own, asks the server a trivial question (the input
// focus) every 5 ms for 20 s and times each answer. Whatever holds the
// server up, a grab around a frame or a server busy drawing, shows in those
// round trips. Three cases, side by side: the host alone (no saver), the
// saver in a host covering the 1920x1080 screen, and in a 640x480 host, a
// settings program's preview pane.
//
//   bench/neighbour/bench_neighbour [--hack /usr/libexec/xscreensaver/korvanel]
//
// It needs no display: it starts an Xvfb of its own (tests/common/xsession.h)
// and runs the hack there with Mesa's software OpenGL and settings of its
// own. No window manager: a host is never managed (XScreenSaver's own
// windows bypass the manager, a preview pane is a child of the settings
// window). By default the hack is
// this build's: the launcher script from packaging/linux copied into a
// temporary folder beside a link to this build's Korvanel.scr, as the
// package installs the two side by side. A run takes about 70 s.

#include "measuredenvironment.h"
#include "procstatus.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSize>
#include <QTemporaryDir>
#include <QThread>

#include <xcb/xcb.h>

#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr qint64 askEveryNs = 5'000'000;      // 5 ms between two questions
constexpr qint64 measureNs = 20'000'000'000;  // 20 s of questions per case
constexpr int drawLimitMs = 60000;            // for the saver's first drawn pixel
constexpr int settleMs = 1000;                // from that pixel to the first question
const QSize screenSize(1920, 1080);

QString workDir; // the hack's output, and the hack itself when staged

qint64 nowNs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

void sleepUntilNs(qint64 ns)
{
    const timespec until{time_t(ns / 1'000'000'000), long(ns % 1'000'000'000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

// Without an event loop QProcess learns that a child ended only when asked
// to wait for it.
bool ended(QProcess &process)
{
    return process.state() == QProcess::NotRunning || process.waitForFinished(0);
}

// A question answered: everything sent before it has been handled.
void sync(xcb_connection_t *c)
{
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// A connection of its own, closed with the object.
struct Connection
{
    explicit Connection(const QByteArray &display)
        : c(xcb_connect(display.constData(), nullptr))
    {
    }
    ~Connection() { xcb_disconnect(c); }
    bool ok() const { return !xcb_connection_has_error(c); }
    xcb_screen_t *screen() const { return xcb_setup_roots_iterator(xcb_get_setup(c)).data; }

    xcb_connection_t *c;
};

// The host: a plain black window at the screen's top left corner, as
// XScreenSaver's own windows are black. Unmanaged, it is on screen as soon
// as the server has handled the map.
xcb_window_t createHost(const Connection &x, QSize size)
{
    const xcb_window_t window = xcb_generate_id(x.c);
    const uint32_t black = x.screen()->black_pixel;
    xcb_create_window(x.c, XCB_COPY_FROM_PARENT, window, x.screen()->root, 0, 0, uint16_t(size.width()),
                      uint16_t(size.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                      XCB_CW_BACK_PIXEL, &black);
    xcb_map_window(x.c, window);
    sync(x.c);
    return window;
}

// Whether anything but black shows in the middle of the window, its central
// half each way, where the intro's lines of text fade in from black. One
// request: a saver that holds the server around its frames lets few of a
// waiting client's requests through between two frames.
bool drawn(const Connection &x, xcb_window_t window, QSize size)
{
    const QSize middle = size / 2;
    xcb_get_image_reply_t *reply = xcb_get_image_reply(
        x.c, xcb_get_image(x.c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, int16_t(size.width() / 4),
                           int16_t(size.height() / 4), uint16_t(middle.width()), uint16_t(middle.height()), ~0u),
        nullptr);
    if (!reply)
        return false;
    // 32 bits a pixel at depth 24; the top byte is padding.
    const auto *pixels = reinterpret_cast<const uint32_t *>(xcb_get_image_data(reply));
    const int count = xcb_get_image_data_length(reply) / 4;
    const bool any = std::any_of(pixels, pixels + count, [](uint32_t p) { return (p & 0xffffffu) != 0; });
    std::free(reply);
    return any;
}

// The ordinary client: questions on a 5 ms grid for 20 s, each answer
// awaited; the round trips in ms. A question kept waiting past the next
// ticks of the grid skips them, so the count of round trips falls as the
// waits grow, and the questions land at moments unrelated to the saver's
// frames.
std::vector<double> askAlong(const QByteArray &display)
{
    std::vector<double> roundTrips;
    const Connection client(display);
    if (!client.ok())
        return roundTrips;
    const qint64 start = nowNs();
    for (qint64 tick = start; tick < start + measureNs;) {
        sleepUntilNs(tick);
        const qint64 asked = nowNs();
        xcb_get_input_focus_reply_t *answer =
            xcb_get_input_focus_reply(client.c, xcb_get_input_focus(client.c), nullptr);
        const qint64 answered = nowNs();
        if (!answer)
            break;
        std::free(answer);
        roundTrips.push_back(double(answered - asked) / 1e6);
        tick += askEveryNs * ((answered - tick) / askEveryNs + 1);
    }
    return roundTrips;
}

// The value below which a share p of the sorted values lies (nearest rank).
double percentile(const std::vector<double> &sorted, double p)
{
    const size_t rank = size_t(std::ceil(p * double(sorted.size())));
    return sorted[std::max<size_t>(rank, 1) - 1];
}

struct Case
{
    const char *name;
    QSize host;
    bool saver;
};

void printHeading()
{
    std::printf("%-26s %11s %10s %10s %11s %10s\n", "case", "round trips", "median", "95th pct", "longest",
                "saver cpu");
    std::printf("%-26s %11s %10s %10s %11s %10s\n", "", "", "ms", "ms", "ms", "% core");
}

// One case: the host, the saver in it when asked for, the questions; its
// row printed. False when it could not be measured.
bool runCase(const XSession &session, const Connection &x, const QString &hack, const Case &which)
{
    const xcb_window_t host = createHost(x, which.host);
    std::unique_ptr<QProcess> saver;
    QString problem;
    if (which.saver) {
        const QString name = QStringLiteral("saver %1x%2").arg(which.host.width()).arg(which.host.height());
        saver = std::make_unique<QProcess>();
        QProcessEnvironment env = measuredEnvironment(session);
        env.insert(QStringLiteral("XSCREENSAVER_WINDOW"), QStringLiteral("0x%1").arg(host, 0, 16));
        saver->setProcessEnvironment(env);
        saver->setProcessChannelMode(QProcess::MergedChannels);
        saver->setStandardOutputFile(workDir + QLatin1Char('/') + name + QStringLiteral(".log"));
        saver->start(hack, {QStringLiteral("--root")});
        saver->waitForStarted(5000);
        // A look every 100 ms or so, waiting on the hack in between.
        QElapsedTimer waited;
        waited.start();
        bool seen = drawn(x, host, which.host);
        while (!seen && !ended(*saver) && waited.elapsed() < drawLimitMs) {
            saver->waitForFinished(100);
            seen = drawn(x, host, which.host);
        }
        if (!seen && ended(*saver))
            problem = saver->exitStatus() == QProcess::CrashExit
                          ? QStringLiteral("the hack crashed before drawing")
                          : QStringLiteral("the hack ended before drawing (exit code %1)").arg(saver->exitCode());
        else if (!seen)
            problem = QStringLiteral("nothing drawn in %1 s").arg(drawLimitMs / 1000);
        if (problem.isEmpty())
            QThread::msleep(settleMs);
        else
            problem += QStringLiteral("; its output: %1/%2.log").arg(workDir, name);
    }

    // The hack is the launcher until it execs Korvanel.scr, long done by
    // now: the process's time is the saver's.
    const qint64 pid = saver ? saver->processId() : 0;
    std::vector<double> roundTrips;
    double cpuShare = NAN;
    if (problem.isEmpty()) {
        const qint64 wallFrom = nowNs();
        const double cpuFrom = procCpuMs(pid);
        roundTrips = askAlong(session.display().toLatin1());
        const double cpuTo = procCpuMs(pid);
        const double wallMs = double(nowNs() - wallFrom) / 1e6;
        if (saver && (ended(*saver) || cpuFrom < 0 || cpuTo < 0))
            problem = QStringLiteral("the hack ended while measured");
        else if (saver)
            cpuShare = 100.0 * (cpuTo - cpuFrom) / wallMs;
        if (roundTrips.empty())
            problem = QStringLiteral("the client could not talk to the server");
    }
    if (saver) {
        // As XScreenSaver ends a hack.
        XSession::stop(*saver);
    }
    xcb_destroy_window(x.c, host);
    sync(x.c);

    std::sort(roundTrips.begin(), roundTrips.end());
    if (!problem.isEmpty()) {
        std::printf("%-26s %s\n", which.name, qPrintable(problem));
        return false;
    }
    std::printf("%-26s %11zu %10.2f %10.2f %11.2f %10s\n", which.name, roundTrips.size(), percentile(roundTrips, 0.5),
                percentile(roundTrips, 0.95), roundTrips.back(),
                std::isnan(cpuShare) ? "-" : qPrintable(QString::number(cpuShare, 'f', 1)));
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // every row as soon as it is measured, even into a pipe
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Round trips of another X client while Korvanel plays inside a host window."));
    parser.addHelpOption();
    const QCommandLineOption hackOption(
        QStringLiteral("hack"),
        QStringLiteral("The hack to run, e.g. /usr/libexec/xscreensaver/korvanel (default: this build's)."),
        QStringLiteral("path"));
    parser.addOption(hackOption);
    parser.process(app);

    QTemporaryDir work;
    if (!work.isValid()) {
        std::fprintf(stderr, "bench_neighbour: no temporary folder\n");
        return 2;
    }
    workDir = work.path();

    QString hack = parser.value(hackOption);
    if (hack.isEmpty()) {
        // The launcher finds Korvanel.scr beside its own resolved path: a
        // copy of it, not a link, beside a link to the program.
        hack = workDir + QStringLiteral("/korvanel");
        if (!QFile::copy(QStringLiteral(KORVANEL_LAUNCHER), hack)
            || !QFile::setPermissions(hack, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)
            || !QFile::link(QStringLiteral(KORVANEL_SCR), workDir + QStringLiteral("/Korvanel.scr"))) {
            std::fprintf(stderr, "bench_neighbour: cannot stage %s beside %s\n", KORVANEL_LAUNCHER, KORVANEL_SCR);
            return 2;
        }
    }
    if (!QFileInfo(hack).isExecutable()) {
        std::fprintf(stderr, "bench_neighbour: %s is not a program\n", qPrintable(hack));
        return 2;
    }

    const XSession session({QStringLiteral("%1x%2x24").arg(screenSize.width()).arg(screenSize.height())}, false);
    if (!session.isReady()) {
        std::fprintf(stderr, "bench_neighbour: Xvfb did not start\n");
        return 1;
    }
    const Connection x(session.display().toLatin1());
    if (!x.ok()) {
        std::fprintf(stderr, "bench_neighbour: cannot connect to %s\n", qPrintable(session.display()));
        return 1;
    }

    std::printf("hack: %s --root, XSCREENSAVER_WINDOW naming the host\n", qPrintable(hack));
    std::printf("Xvfb %s at %dx%dx24, no window manager; Mesa software OpenGL; %d processors.\n",
                qPrintable(session.display()), screenSize.width(), screenSize.height(), QThread::idealThreadCount());
    std::printf("Another client asks the server for the input focus every %lld ms for %lld s on a connection of "
                "its own, with the saver from %d ms after its first pixel that is not black; a question that waits "
                "past the next asking times skips them. Round trips in ms; the saver's processor time over the same "
                "seconds, utime+stime from /proc, in %% of one core.\n\n",
                askEveryNs / 1'000'000, measureNs / 1'000'000'000, settleMs);

    const Case cases[] = {
        {"no saver (host 1920x1080)", screenSize, false},
        {"Korvanel 1920x1080", screenSize, true},
        {"Korvanel 640x480", QSize(640, 480), true},
    };
    printHeading();
    bool complete = true;
    for (const Case &which : cases)
        complete = runCase(session, x, hack, which) && complete;
    if (!complete) {
        work.setAutoRemove(false);
        std::printf("\nsome cases could not be measured; the programs' output is kept in %s\n", qPrintable(workDir));
    }
    return complete ? 0 : 1;
}
