// What the saver costs a machine that draws in software (Mesa's llvmpipe, as
// virtual machines, remote desktops and machines without a graphics driver
// do): the processor time of Korvanel.scr and of its X server together, in
// two spans of the first cycle: 10 to 30 s after the start (the logo
// receding, the text beginning) and 35 to 55 s (the text crawling, at its
// largest on screen), in the cases it runs in: the hack in a 1920x1080 host
// (XScreenSaver blanking the screen), full screen at 1280x720 and
// 1920x1080, and a 640x480 host (a settings program's preview pane).
//
//   bench/cost/bench_cost [--before <another build's Korvanel.scr>]
//
// With --before each case runs that build and then this one, on servers of
// their own, and prints them side by side: today's build and a new one
// measured in the same run, under the same load. It needs no display: it
// starts an Xvfb of its own per run (tests/common/xsession.h), without a
// window manager. A run takes about a minute a case and build.

#include "measuredenvironment.h"
#include "procstatus.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>

namespace {

// The spans measured, in ms from the start.
struct Span
{
    int from;
    int to;
};
constexpr Span spans[] = {{10000, 30000}, {35000, 55000}};
constexpr int spanCount = int(sizeof spans / sizeof *spans);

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

// The saver's and the server's processor time over each span, in % of a
// core; -1 when the saver did not run through it.
struct Costs
{
    double span[spanCount];
};

Costs measure(const QString &saverPath, const Case &which)
{
    Costs result;
    std::fill(std::begin(result.span), std::end(result.span), -1.0);
    const QString screen = QStringLiteral("%1x%2x24").arg(which.screen.width()).arg(which.screen.height());
    XSession session({screen}, false);
    if (!session.isReady())
        return result;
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
    if (saver.waitForStarted(10000)) {
        QElapsedTimer clock;
        clock.start();
        const auto until = [&clock](int ms) { QThread::msleep(std::max<qint64>(0, ms - clock.elapsed())); };
        for (int i = 0; i < spanCount; ++i) {
            until(spans[i].from);
            const double saverBefore = procCpuMs(saver.processId());
            const double serverBefore = procCpuMs(session.serverPid());
            until(spans[i].to);
            const double saverAfter = procCpuMs(saver.processId());
            const double serverAfter = procCpuMs(session.serverPid());
            if (saver.state() == QProcess::Running && saverBefore >= 0 && saverAfter >= 0)
                result.span[i] = 100.0 * ((saverAfter - saverBefore) + (serverAfter - serverBefore))
                    / (spans[i].to - spans[i].from);
        }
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
    std::printf("processor time of the saver and its X server, %% of a core\n");
    std::printf("%-28s", "case");
    for (const Span &span : spans)
        std::printf(compare ? "  %2d-%2d s: before   now  ratio" : "  %2d-%2d s", span.from / 1000, span.to / 1000);
    std::printf("\n");
    std::fflush(stdout);
    for (const Case &which : cases) {
        Costs old;
        if (compare)
            old = measure(parser.value(before), which);
        const Costs now = measure(after, which);
        std::printf("%-28s", which.name);
        for (int i = 0; i < spanCount; ++i) {
            if (compare)
                std::printf("          %5.0f%% %4.0f%% %6.2f", old.span[i], now.span[i],
                            old.span[i] > 0 ? now.span[i] / old.span[i] : 0.0);
            else
                std::printf("  %7.0f%%", now.span[i]);
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    return 0;
}
