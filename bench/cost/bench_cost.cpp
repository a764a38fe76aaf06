// What the saver costs a machine that draws in software (Mesa's llvmpipe, as
// virtual machines, remote desktops and machines without a graphics driver
// do): the processor time of Korvanel.scr and of its X server together, from
// 10 s after it starts (the intro over, the logo receding) for 20 s (the
// text starting), in the cases it runs in: the hack in a 1920x1080 host
// (XScreenSaver blanking the screen), full screen at 1280x720 and
// 1920x1080, and a 640x480 host (a settings program's preview pane).
//
//   bench/cost/bench_cost [--before <another build's Korvanel.scr>]
//
// With --before each case runs that build and then this one, on servers of
// their own, and prints them side by side: today's build and a new one
// measured in the same run, under the same load. It needs no display: it
// starts an Xvfb of its own per run (tests/common/xsession.h), without a
// window manager. A run takes about 35 s a case and build.

#include "measuredenvironment.h"
#include "procstatus.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int settleMs = 10000;  // from the start to the measure
constexpr int measureMs = 20000; // the measure

struct Case
{
    const char *name;
    QSize screen;
    bool hosted; // in a host window as large as the screen, else full screen
};

// A black window filling the screen, as XScreenSaver's own; 0 if none.
xcb_window_t createHost(const QByteArray &display, xcb_connection_t **keep)
{
    xcb_connection_t *c = xcb_connect(display.constData(), nullptr);
    *keep = c;
    if (xcb_connection_has_error(c))
        return 0;
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    const uint32_t black = screen->black_pixel;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, screen->width_in_pixels,
                      screen->height_in_pixels, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                      XCB_CW_BACK_PIXEL, &black);
    xcb_map_window(c, window);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    return window;
}

// The saver's and the server's processor time over the measure, in % of a
// core; -1 when the saver did not run through it.
double measure(const QString &saverPath, const Case &which)
{
    const QString screen = QStringLiteral("%1x%2x24").arg(which.screen.width()).arg(which.screen.height());
    XSession session({screen}, false);
    if (!session.isReady())
        return -1;
    xcb_connection_t *hostConnection = nullptr;
    QStringList arguments{QStringLiteral("/s")};
    if (which.hosted) {
        const xcb_window_t host = createHost(session.display().toLatin1(), &hostConnection);
        arguments = QStringList{QStringLiteral("/p"), QString::number(host)};
    }
    QProcess saver;
    saver.setProcessEnvironment(measuredEnvironment(session));
    saver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    saver.setStandardOutputFile(QProcess::nullDevice());
    saver.start(saverPath, arguments);
    double result = -1;
    if (saver.waitForStarted(10000)) {
        QThread::msleep(settleMs);
        const double saverBefore = procCpuMs(saver.processId());
        const double serverBefore = procCpuMs(session.serverPid());
        QThread::msleep(measureMs);
        const double saverAfter = procCpuMs(saver.processId());
        const double serverAfter = procCpuMs(session.serverPid());
        if (saver.state() == QProcess::Running && saverBefore >= 0 && saverAfter >= 0)
            result = 100.0 * ((saverAfter - saverBefore) + (serverAfter - serverBefore)) / measureMs;
        saver.kill();
        saver.waitForFinished(5000);
    }
    if (hostConnection)
        xcb_disconnect(hostConnection);
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption before(QStringLiteral("before"), QStringLiteral("Another build's Korvanel.scr, measured first."),
                                    QStringLiteral("path"));
    parser.addOption(before);
    parser.process(app);

    const Case cases[] = {
        {"hack in a 1920x1080 host", QSize(1920, 1080), true},
        {"/s at 1280x720", QSize(1280, 720), false},
        {"/s at 1920x1080", QSize(1920, 1080), false},
        {"preview in a 640x480 host", QSize(640, 480), true},
    };
    const QString after = QStringLiteral(KORVANEL_SCR);
    const bool compare = parser.isSet(before);
    std::printf("processor time of the saver and its X server, %d to %d s after the start, %% of a core\n",
                settleMs / 1000, (settleMs + measureMs) / 1000);
    std::printf("%-28s %10s %10s %8s\n", "case", compare ? "before" : "", "this build", compare ? "ratio" : "");
    std::fflush(stdout);
    for (const Case &which : cases) {
        const double old = compare ? measure(parser.value(before), which) : -1;
        const double now = measure(after, which);
        if (compare)
            std::printf("%-28s %9.0f%% %9.0f%% %8.2f\n", which.name, old, now, old > 0 ? now / old : 0.0);
        else
            std::printf("%-28s %10s %9.0f%%\n", which.name, "", now);
        std::fflush(stdout);
    }
    return 0;
}
