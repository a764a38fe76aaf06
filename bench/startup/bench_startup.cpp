// What Korvanel.scr costs as the system sees it, beside the toolkit's floor
// (bench_floor: an empty 4-sample QOpenGLWidget redrawn every 40 ms, whose
// frames only clear). Both run as child processes and are measured from
// outside: processor time and memory from /proc/<pid>/, the first frame from
// the pixels on screen. The figures: start-up to the first frame in preview
// (/p) and full screen (/s), memory at three screen sizes, processor time
// while running and while the preview is hidden, memory across ten episode
// changes (bench_episodes, in-process), and the time to show the settings
// dialog and the gallery.
//
//   bench/startup/bench_startup [--saver Korvanel.scr] [--floor bench_floor] [--episodes bench_episodes]
//                               [--start-only]
//
// It needs no display: it starts X sessions of its own (Xvfb with openbox,
// one per screen size; tests/common/xsession.h) and runs the programs there
// with Mesa's software OpenGL. The paths default to this build's programs.
// A run takes about four minutes; every figure is printed as soon as it is
// measured, and all of them in one table at the end.

#include "measuredenvironment.h"
#include "procstatus.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <xcb/xcb.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int pollInterval = 5;  // ms between two looks at the pixels
constexpr int startRepeats = 3;  // start-ups per figure; the median is kept
constexpr int timeLimit = 60000; // ms a program gets to show what is waited for
const QSize hostSize(640, 360);  // the preview's host window

QString workDir;         // the children's logs
bool incomplete = false; // a figure could not be measured: the logs are kept

void sleepMs(qint64 ms)
{
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

void sleepUntil(const QElapsedTimer &since, qint64 ms)
{
    sleepMs(ms - since.elapsed());
}

double msSince(const QElapsedTimer &since)
{
    return double(since.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> values)
{
    values.erase(std::remove_if(values.begin(), values.end(), [](double v) { return std::isnan(v); }), values.end());
    if (values.empty())
        return NAN;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// ---- Figures of a process from /proc -------------------------------------

// Processor time of a process, user and system, all its threads: ms.
// A process's processor time so far, ms; not a number when unknown, which
// the table shows as missing.
double cpuMs(qint64 pid)
{
    const double ms = procCpuMs(pid);
    return ms < 0 ? NAN : ms;
}

// The same to the microsecond, for the start-up (see procThreadsCpuMs()).
double startCpuMs(qint64 pid)
{
    const double ms = procThreadsCpuMs(pid);
    return ms < 0 ? NAN : ms;
}

// A "field: N kB" figure of /proc/<pid>/<file>: MiB.
double procMiB(qint64 pid, const char *file, const char *field)
{
    const qint64 kib = procFileKiB(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(file)), field);
    return kib < 0 ? NAN : double(kib) / 1024.0;
}

// ---- The table ------------------------------------------------------------

enum Who { Korvanel, Floor };
const char *const whoName[] = {"Korvanel", "floor"};

// A program measured, and the column of its figures.
struct Program
{
    Who who;
    QString path;
};

struct Row
{
    QString figure;
    QString unit;
    double value[2] = {NAN, NAN};
};
std::vector<Row> rows; // in the order of the table

QString formatValue(double value, const QString &unit)
{
    if (std::isnan(value))
        return QStringLiteral("-");
    return QString::number(value, 'f', unit == QLatin1String("ms") ? 0 : 1) + QLatin1Char(' ') + unit;
}

void declare(const QString &figure, const QString &unit)
{
    rows.push_back({figure, unit});
}

// Prints a figure as soon as it is measured and keeps it for the table.
void record(Who who, const QString &figure, double value)
{
    auto row = std::find_if(rows.begin(), rows.end(), [&](const Row &r) { return r.figure == figure; });
    if (row == rows.end()) {
        declare(figure, QString());
        row = rows.end() - 1;
    }
    row->value[who] = value;
    if (std::isnan(value))
        incomplete = true;
    std::printf("%-9s %-52s %12s\n", whoName[who], qPrintable(figure), qPrintable(formatValue(value, row->unit)));
}

void printTable()
{
    std::printf("\n%-54s %12s %12s %12s\n", "figure", "Korvanel", "floor", "difference");
    std::printf("%s\n", QByteArray(93, '-').constData());
    for (const Row &row : rows) {
        const double k = row.value[Korvanel];
        const double f = row.value[Floor];
        QString difference = QStringLiteral("-");
        if (!std::isnan(k) && !std::isnan(f))
            difference = (k >= f ? QStringLiteral("+") : QString()) + formatValue(k - f, row.unit);
        std::printf("%-54s %12s %12s %12s\n", qPrintable(row.figure), qPrintable(formatValue(k, row.unit)),
                    qPrintable(formatValue(f, row.unit)), qPrintable(difference));
    }
}

// ---- An X session of our own -------------------------------------------------

// One screen size in an X session of our own, with openbox as its window
// manager (full screen asks for one) and the bare screen in the background
// colour, and our connection to it. Ended with the object.
class Screen
{
public:
    explicit Screen(QSize size);
    ~Screen();

    bool ok() const { return m_connection != nullptr; }
    xcb_connection_t *connection() const { return m_connection; }
    xcb_window_t root() const { return m_root; }
    // The colour of the bare screen and of the preview's host window, which
    // neither program draws: their first frames (black, dark grey) show as a
    // change from it. A grey-blue, 24-bit 0xRRGGBB as Xvfb keeps it.
    static constexpr uint32_t background = 0x30507a;
    QSize size() const { return m_size; }
    QString sizeName() const { return QStringLiteral("%1x%2").arg(m_size.width()).arg(m_size.height()); }
    qint64 serverPid() const { return m_session.serverPid(); }

    // Starts a program on this screen with settings of its own (the
    // defaults, nobody's changes). Its output goes to <logName>.log in the
    // work folder; with readOutput its standard output is read by the caller.
    std::unique_ptr<QProcess> start(const QString &program, const QStringList &args, const QString &logName,
                                    bool readOutput = false) const;

private:
    QSize m_size;
    XSession m_session;
    QProcessEnvironment m_environment;
    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
};

Screen::Screen(QSize size)
    : m_size(size)
    , m_session(QStringList{sizeName() + QStringLiteral("x24")})
{
    if (!m_session.isReady())
        return;
    m_session.paintRoot(background);
    m_environment = measuredEnvironment(m_session);
    xcb_connection_t *c = xcb_connect(m_session.display().toLatin1().constData(), nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return;
    }
    m_connection = c;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

Screen::~Screen()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

std::unique_ptr<QProcess> Screen::start(const QString &program, const QStringList &args, const QString &logName,
                                        bool readOutput) const
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(m_environment);
    const QString log = workDir + QLatin1Char('/') + logName + QStringLiteral(".log");
    process->setStandardErrorFile(log, QIODevice::Append);
    if (!readOutput)
        process->setStandardOutputFile(log, QIODevice::Append);
    process->start(program, args);
    process->waitForStarted(5000);
    return process;
}

// ---- Windows and pixels -------------------------------------------------------

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : XCB_ATOM_NONE;
    std::free(reply);
    return result;
}

bool isViewable(xcb_connection_t *c, xcb_window_t window)
{
    xcb_get_window_attributes_reply_t *reply =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    return viewable;
}

// The preview's host: a top-level window of hostSize in the background
// colour, as a settings panel's preview box. Returned once it is on screen.
xcb_window_t createHostWindow(const Screen &x)
{
    xcb_connection_t *c = x.connection();
    const xcb_window_t window = xcb_generate_id(c);
    const uint32_t background = Screen::background;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, x.root(), 0, 0, uint16_t(hostSize.width()),
                      uint16_t(hostSize.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                      XCB_CW_BACK_PIXEL, &background);
    const char title[] = "bench_startup host";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, sizeof title - 1, title);
    xcb_map_window(c, window);
    xcb_flush(c);
    QElapsedTimer waited;
    waited.start();
    while (!isViewable(c, window) && waited.elapsed() < 5000)
        sleepMs(10);
    return window;
}

void destroyWindow(const Screen &x, xcb_window_t window)
{
    xcb_destroy_window(x.connection(), window);
    xcb_flush(x.connection());
}

// The pixels of a rectangle of a window (the root window: the screen), 32
// bits each with blue in the lowest byte, as Xvfb keeps its 24-bit screen on
// this little-endian machine. Empty when the window cannot be read.
std::vector<uint32_t> grab(xcb_connection_t *c, xcb_window_t window, const QRect &rect)
{
    std::vector<uint32_t> pixels;
    xcb_get_image_reply_t *reply = xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, int16_t(rect.x()), int16_t(rect.y()),
                         uint16_t(rect.width()), uint16_t(rect.height()), ~0u), nullptr);
    if (reply && xcb_get_image_data_length(reply) == rect.width() * rect.height() * 4) {
        const auto *data = reinterpret_cast<const uint32_t *>(xcb_get_image_data(reply));
        pixels.reserve(size_t(rect.width() * rect.height()));
        for (int i = 0; i < rect.width() * rect.height(); ++i)
            pixels.push_back(data[i] & 0xffffffu);
    }
    std::free(reply);
    return pixels;
}

// What one look at a window's pixels found.
struct Look
{
    bool any = false;   // a pixel not in the background colour
    double covered = 0; // the share of the pixels looked at not in it
};

// Looks at every rowStep-th row of a window, which is enough for a line of
// text or a cleared frame, and far cheaper to poll every few milliseconds
// than the whole picture. One request a row, all sent before the first
// reply is read.
Look look(xcb_connection_t *c, xcb_window_t window, QSize size, int rowStep)
{
    std::vector<xcb_get_image_cookie_t> cookies;
    for (int y = rowStep / 2; y < size.height(); y += rowStep)
        cookies.push_back(xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, int16_t(y),
                                        uint16_t(size.width()), 1, ~0u));
    qint64 pixels = 0;
    qint64 changed = 0;
    for (const xcb_get_image_cookie_t &cookie : cookies) {
        xcb_generic_error_t *error = nullptr;
        xcb_get_image_reply_t *reply = xcb_get_image_reply(c, cookie, &error);
        std::free(error);
        if (!reply)
            continue;
        const auto *data = reinterpret_cast<const uint32_t *>(xcb_get_image_data(reply));
        const int length = xcb_get_image_data_length(reply) / 4;
        for (int i = 0; i < length; ++i) {
            ++pixels;
            if ((data[i] & 0xffffffu) != Screen::background)
                ++changed;
        }
        std::free(reply);
    }
    Look result;
    result.any = changed > 0;
    result.covered = pixels ? double(changed) / double(pixels) : 0;
    return result;
}

void waitForBareScreen(const Screen &x)
{
    QElapsedTimer waited;
    waited.start();
    while (look(x.connection(), x.root(), x.size(), 16).any && waited.elapsed() < 3000)
        sleepMs(20);
}

// ---- 1. Start-up to the first frame -------------------------------------------

struct FirstFrame
{
    double wallMs = NAN; // from starting the process
    double cpuMs = NAN;  // the process's own, to that moment
    double anyWallMs = NAN, anyCpuMs = NAN; // the first pixels of any kind
};

// The first frame is the first look with three quarters of the window
// changed: a frame covers all of it, while Korvanel's splash logo, centred
// on the screen, covers less than half of it and a window manager's
// decoration a strip.
FirstFrame waitForFirstFrame(const Screen &x, xcb_window_t window, QSize size, int rowStep, const QProcess &child,
                             const QElapsedTimer &since)
{
    FirstFrame first;
    while (since.elapsed() < timeLimit && child.state() == QProcess::Running) {
        const Look seen = look(x.connection(), window, size, rowStep);
        if (seen.any && std::isnan(first.anyWallMs)) {
            first.anyWallMs = msSince(since);
            first.anyCpuMs = startCpuMs(child.processId());
        }
        if (seen.covered > 0.75) {
            first.wallMs = msSince(since);
            first.cpuMs = startCpuMs(child.processId());
            break;
        }
        sleepMs(pollInterval);
    }
    return first;
}

FirstFrame startOnce(const Screen &x, const Program &program, bool preview)
{
    const xcb_window_t host = preview ? createHostWindow(x) : XCB_WINDOW_NONE;
    const QStringList args = preview ? QStringList{QStringLiteral("/p"), QString::number(host)}
                                     : QStringList{QStringLiteral("/s")};
    QElapsedTimer since;
    since.start();
    const auto child = x.start(program.path, args, QLatin1String(whoName[program.who]));
    const FirstFrame first = preview ? waitForFirstFrame(x, host, hostSize, 4, *child, since)
                                     : waitForFirstFrame(x, x.root(), x.size(), 16, *child, since);
    XSession::stop(*child);
    if (preview)
        destroyWindow(x, host);
    waitForBareScreen(x);
    return first;
}

void startupFigures(const Screen &x, const Program (&programs)[2], bool preview)
{
    const QString where = (preview ? QStringLiteral("/p %1x%2").arg(hostSize.width()).arg(hostSize.height())
                                   : QStringLiteral("/s ") + x.sizeName());
    std::vector<double> wall[2], cpu[2], splashWall, splashCpu;
    for (int run = 1; run <= startRepeats; ++run) {
        for (const Program &program : programs) {
            const FirstFrame first = startOnce(x, program, preview);
            std::printf("          %s run %d, %s: first frame at %.0f ms wall, %.0f ms cpu", qPrintable(where), run,
                        whoName[program.who], first.wallMs, first.cpuMs);
            if (program.who == Korvanel && !preview)
                std::printf(" (splash at %.0f ms wall, %.0f ms cpu)", first.anyWallMs, first.anyCpuMs);
            std::printf("\n");
            wall[program.who].push_back(first.wallMs);
            cpu[program.who].push_back(first.cpuMs);
            if (program.who == Korvanel) {
                splashWall.push_back(first.anyWallMs);
                splashCpu.push_back(first.anyCpuMs);
            }
        }
    }
    for (const Program &program : programs) {
        if (program.who == Korvanel && !preview) {
            record(Korvanel, where + QStringLiteral(" start to splash, wall"), median(splashWall));
            record(Korvanel, where + QStringLiteral(" start to splash, cpu"), median(splashCpu));
        }
        record(program.who, where + QStringLiteral(" start to first frame, wall"), median(wall[program.who]));
        record(program.who, where + QStringLiteral(" start to first frame, cpu"), median(cpu[program.who]));
    }
}

// ---- 2. and 3. Memory and processor time of the running saver ---------------------

// Full screen for 20 s (22 s with steadyCpu): memory at 20 s, when the
// intro (9 s) is over and the logo and the crawl text are loaded; with
// steadyCpu also the processor time from 12 to 22 s, the saver's and the X
// server's, which draws the frames it is sent.
void runningFigures(const Screen &x, const Program &program, bool steadyCpu)
{
    const QString where = QStringLiteral("/s ") + x.sizeName();
    QElapsedTimer since;
    since.start();
    const auto child = x.start(program.path, {QStringLiteral("/s")}, QLatin1String(whoName[program.who]));
    const qint64 pid = child->processId();
    double cpuFrom = NAN, serverFrom = NAN, wallFrom = 0;
    if (steadyCpu) {
        sleepUntil(since, 12000);
        wallFrom = msSince(since);
        cpuFrom = cpuMs(pid);
        serverFrom = cpuMs(x.serverPid());
    }
    sleepUntil(since, 20000);
    const bool running = child->state() == QProcess::Running;
    record(program.who, where + QStringLiteral(" peak resident (VmHWM) at 20 s"),
           running ? procMiB(pid, "status", "VmHWM") : NAN);
    record(program.who, where + QStringLiteral(" anonymous resident at 20 s"),
           running ? procMiB(pid, "smaps_rollup", "Anonymous") : NAN);
    if (steadyCpu) {
        sleepUntil(since, 22000);
        const double wall = msSince(since) - wallFrom;
        const bool stillRunning = child->state() == QProcess::Running;
        record(program.who, where + QStringLiteral(" cpu 12-22 s"),
               stillRunning ? 100.0 * (cpuMs(pid) - cpuFrom) / wall : NAN);
        record(program.who, where + QStringLiteral(" X server cpu 12-22 s"),
               stillRunning ? 100.0 * (cpuMs(x.serverPid()) - serverFrom) / wall : NAN);
    }
    XSession::stop(*child);
    waitForBareScreen(x);
}

// ---- 4. Memory across episode changes (bench_episodes, in-process) ------------------

void episodeFigures(const Screen &x, const QString &program)
{
    const auto child = x.start(program, {}, QStringLiteral("episodes"), true);
    const QRegularExpression change(
        QStringLiteral("^change\\s+(\\d+)\\s.*resident\\s+([\\d.]+) MiB\\s+anonymous\\s+([\\d.]+) MiB"));
    const QString where = QStringLiteral("ten episodes ") + x.sizeName();
    double first[2] = {NAN, NAN}; // resident, anonymous: MiB after the first change
    double last[2] = {NAN, NAN};  // the same after the tenth
    QElapsedTimer since;
    since.start();
    while (since.elapsed() < 5 * timeLimit) {
        const bool more = child->waitForReadyRead(1000);
        while (child->canReadLine()) {
            const QString line = QString::fromUtf8(child->readLine()).trimmed();
            std::printf("          %s\n", qPrintable(line));
            const QRegularExpressionMatch match = change.match(line);
            if (!match.hasMatch())
                continue;
            const double values[2] = {match.captured(2).toDouble(), match.captured(3).toDouble()};
            if (match.captured(1).toInt() == 1)
                std::copy(values, values + 2, first);
            if (match.captured(1).toInt() == 10)
                std::copy(values, values + 2, last);
        }
        if (!more && child->state() == QProcess::NotRunning)
            break;
    }
    XSession::stop(*child);
    record(Korvanel, where + QStringLiteral(": resident after change 1"), first[0]);
    record(Korvanel, where + QStringLiteral(": resident after change 10"), last[0]);
    record(Korvanel, where + QStringLiteral(": resident, change 10 - change 1"), last[0] - first[0]);
    record(Korvanel, where + QStringLiteral(": anonymous after change 1"), first[1]);
    record(Korvanel, where + QStringLiteral(": anonymous after change 10"), last[1]);
    record(Korvanel, where + QStringLiteral(": anonymous, change 10 - change 1"), last[1] - first[1]);
}

// ---- 5. Processor time of a hidden preview -------------------------------------------

// The preview draws for 3 s, then its host window is unmapped, as a settings
// panel hides its preview box: what it still spends then is wasted.
void hiddenFigures(const Screen &x, const Program &program)
{
    const QString where = QStringLiteral("/p %1x%2").arg(hostSize.width()).arg(hostSize.height());
    const xcb_window_t host = createHostWindow(x);
    QElapsedTimer since;
    since.start();
    const auto child = x.start(program.path, {QStringLiteral("/p"), QString::number(host)},
                               QLatin1String(whoName[program.who]));
    const qint64 pid = child->processId();
    const FirstFrame first = waitForFirstFrame(x, host, hostSize, 4, *child, since);
    double shown = NAN, hidden = NAN; // % of a core
    if (!std::isnan(first.wallMs)) {
        const qint64 drawnAt = since.elapsed();
        sleepUntil(since, drawnAt + 1000);
        const double wallFrom = msSince(since), cpuFrom = cpuMs(pid);
        sleepUntil(since, drawnAt + 3000);
        const double wallHidden = msSince(since), cpuHidden = cpuMs(pid);
        shown = 100.0 * (cpuHidden - cpuFrom) / (wallHidden - wallFrom);
        xcb_unmap_window(x.connection(), host);
        xcb_flush(x.connection());
        sleepMs(5000);
        if (child->state() == QProcess::Running)
            hidden = 100.0 * (cpuMs(pid) - cpuHidden) / (msSince(since) - wallHidden);
    }
    XSession::stop(*child);
    destroyWindow(x, host);
    record(program.who, where + QStringLiteral(" cpu shown (1-3 s after 1st frame)"), shown);
    record(program.who, where + QStringLiteral(" cpu host unmapped (5 s)"), hidden);
}

// ---- 6. The settings dialog and the gallery ---------------------------------------------

std::vector<xcb_window_t> childrenOf(xcb_connection_t *c, xcb_window_t window)
{
    std::vector<xcb_window_t> children;
    if (xcb_query_tree_reply_t *tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr)) {
        const xcb_window_t *first = xcb_query_tree_children(tree);
        children.assign(first, first + xcb_query_tree_children_length(tree));
        std::free(tree);
    }
    return children;
}

// The viewable windows whose title holds name, among the root's children
// and theirs: openbox puts every client window in a frame of its own. The
// title is _NET_WM_NAME: Qt leaves WM_NAME empty for a window that takes the
// application's name as its title.
std::vector<xcb_window_t> viewableWindowsNamed(const Screen &x, const QByteArray &name)
{
    xcb_connection_t *c = x.connection();
    const xcb_atom_t title = atom(c, "_NET_WM_NAME");
    std::vector<xcb_window_t> candidates;
    for (xcb_window_t top : childrenOf(c, x.root())) {
        candidates.push_back(top);
        for (xcb_window_t child : childrenOf(c, top))
            candidates.push_back(child);
    }
    // Every request out before the first reply is read.
    std::vector<xcb_get_window_attributes_cookie_t> attributes;
    std::vector<xcb_get_property_cookie_t> names;
    for (xcb_window_t window : candidates) {
        attributes.push_back(xcb_get_window_attributes(c, window));
        names.push_back(xcb_get_property(c, 0, window, title, XCB_ATOM_ANY, 0, 64));
    }
    std::vector<xcb_window_t> found;
    for (size_t i = 0; i < candidates.size(); ++i) {
        xcb_get_window_attributes_reply_t *state = xcb_get_window_attributes_reply(c, attributes[i], nullptr);
        xcb_get_property_reply_t *named = xcb_get_property_reply(c, names[i], nullptr);
        if (state && named && state->map_state == XCB_MAP_STATE_VIEWABLE
            && QByteArray(static_cast<const char *>(xcb_get_property_value(named)),
                          xcb_get_property_value_length(named)).contains(name))
            found.push_back(candidates[i]);
        std::free(state);
        std::free(named);
    }
    return found;
}

// A window's rectangle on the root window.
QRect rootGeometry(const Screen &x, xcb_window_t window)
{
    xcb_connection_t *c = x.connection();
    xcb_get_geometry_reply_t *size = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    xcb_translate_coordinates_reply_t *place =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, x.root(), 0, 0), nullptr);
    QRect rect;
    if (size && place)
        rect = QRect(place->dst_x, place->dst_y, size->width, size->height);
    std::free(size);
    std::free(place);
    return rect;
}

// Polls until a viewable window named "Korvanel", other than except, is on
// screen and drawn() says its pixels are drawn; the window, or none.
xcb_window_t waitForKorvanelWindow(const Screen &x, xcb_window_t except, const QProcess &child,
                                   const std::function<bool(const std::vector<uint32_t> &, const QRect &)> &drawn)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < timeLimit && child.state() == QProcess::Running) {
        for (xcb_window_t window : viewableWindowsNamed(x, QByteArrayLiteral("Korvanel"))) {
            if (window == except)
                continue;
            const QRect rect = rootGeometry(x, window);
            const std::vector<uint32_t> pixels = grab(x.connection(), window, QRect(QPoint(0, 0), rect.size()));
            if (!pixels.empty() && drawn(pixels, rect))
                return window;
        }
        sleepMs(pollInterval);
    }
    return XCB_WINDOW_NONE;
}

bool runXdotool(const Screen &x, const QStringList &args)
{
    const auto xdotool = x.start(QStringLiteral("xdotool"), args, QStringLiteral("xdotool"));
    return xdotool->waitForFinished(10000) && xdotool->exitCode() == 0;
}

// Korvanel.scr without arguments: the settings dialog, then its
// "Characters..." button, which opens the gallery.
void dialogFigures(const Screen &x, const Program &saver)
{
    std::vector<double> dialogWall, dialogCpu, galleryWall;
    for (int run = 1; run <= startRepeats; ++run) {
        QElapsedTimer since;
        since.start();
        const auto child = x.start(saver.path, {}, QLatin1String(whoName[Korvanel]));
        // The screen behind the dialog is black; drawn, it is not one colour.
        const xcb_window_t dialog = waitForKorvanelWindow(x, XCB_WINDOW_NONE, *child, [](const auto &pixels, const QRect &) {
            return std::adjacent_find(pixels.begin(), pixels.end(), std::not_equal_to<uint32_t>()) != pixels.end();
        });
        const double shownWall = msSince(since), shownCpu = startCpuMs(child->processId());
        double galleryMs = NAN;
        if (dialog != XCB_WINDOW_NONE) {
            dialogWall.push_back(shownWall);
            dialogCpu.push_back(shownCpu);
            // Pressed during the dialog's intro, whose live view changes only
            // a few pixels at a time. The button has no mnemonic; the focus
            // starts on the episode list, and two steps back from it, round
            // the end of the chain past Close, is "Characters...".
            sleepUntil(since, qint64(shownWall) + 1500);
            runXdotool(x, {QStringLiteral("key"), QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab")});
            sleepMs(300);
            const std::vector<uint32_t> before = grab(x.connection(), x.root(), QRect(QPoint(0, 0), x.size()));
            const int width = x.size().width();
            QElapsedTimer pressed;
            pressed.start(); // includes starting xdotool, a few ms
            const auto key = x.start(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("space")},
                                     QStringLiteral("xdotool"));
            // A new window shows what was on screen until it draws (Qt's
            // windows have no background of their own), here the dialog:
            // drawn, the gallery has replaced most of those pixels.
            const xcb_window_t gallery = waitForKorvanelWindow(x, dialog, *child, [&](const auto &pixels, const QRect &rect) {
                const QRect onScreen = rect & QRect(QPoint(0, 0), x.size());
                qint64 changed = 0;
                for (int y = onScreen.top(); y <= onScreen.bottom(); ++y)
                    for (int col = onScreen.left(); col <= onScreen.right(); ++col)
                        changed += pixels[size_t((y - rect.y()) * rect.width() + col - rect.x())]
                                   != before[size_t(y * width + col)];
                return changed * 10 > qint64(pixels.size()) * 3; // 30 %
            });
            if (gallery != XCB_WINDOW_NONE)
                galleryMs = msSince(pressed);
            key->waitForFinished(5000);
        }
        galleryWall.push_back(galleryMs);
        std::printf("          settings run %d: dialog drawn at %.0f ms wall, %.0f ms cpu; gallery drawn %.0f ms "
                    "after the key press\n", run, dialog != XCB_WINDOW_NONE ? shownWall : NAN, shownCpu, galleryMs);
        XSession::stop(*child);
        waitForBareScreen(x);
    }
    const QString where = QStringLiteral("settings ") + x.sizeName();
    record(Korvanel, where + QStringLiteral(": dialog drawn, wall"), median(dialogWall));
    record(Korvanel, where + QStringLiteral(": dialog drawn, cpu"), median(dialogCpu));
    record(Korvanel, where + QStringLiteral(": gallery drawn after the key, wall"), median(galleryWall));
}

// The rows of the table in the order of the questions they answer; the
// programs are run in the order that needs the fewest X servers.
void declareRows()
{
    const QString ms = QStringLiteral("ms"), mib = QStringLiteral("MiB"), core = QStringLiteral("%core");
    declare(QStringLiteral("/p 640x360 start to first frame, wall"), ms);
    declare(QStringLiteral("/p 640x360 start to first frame, cpu"), ms);
    declare(QStringLiteral("/s 1920x1080 start to splash, wall"), ms);
    declare(QStringLiteral("/s 1920x1080 start to splash, cpu"), ms);
    declare(QStringLiteral("/s 1920x1080 start to first frame, wall"), ms);
    declare(QStringLiteral("/s 1920x1080 start to first frame, cpu"), ms);
    for (const char *size : {"1280x720", "1920x1080", "3840x2160"}) {
        declare(QStringLiteral("/s %1 peak resident (VmHWM) at 20 s").arg(QLatin1String(size)), mib);
        declare(QStringLiteral("/s %1 anonymous resident at 20 s").arg(QLatin1String(size)), mib);
    }
    declare(QStringLiteral("/s 1280x720 cpu 12-22 s"), core);
    declare(QStringLiteral("/s 1280x720 X server cpu 12-22 s"), core);
    for (const char *kind : {"resident", "anonymous"}) {
        declare(QStringLiteral("ten episodes 1920x1080: %1 after change 1").arg(QLatin1String(kind)), mib);
        declare(QStringLiteral("ten episodes 1920x1080: %1 after change 10").arg(QLatin1String(kind)), mib);
        declare(QStringLiteral("ten episodes 1920x1080: %1, change 10 - change 1").arg(QLatin1String(kind)), mib);
    }
    declare(QStringLiteral("/p 640x360 cpu shown (1-3 s after 1st frame)"), core);
    declare(QStringLiteral("/p 640x360 cpu host unmapped (5 s)"), core);
    declare(QStringLiteral("settings 1280x720: dialog drawn, wall"), ms);
    declare(QStringLiteral("settings 1280x720: dialog drawn, cpu"), ms);
    declare(QStringLiteral("settings 1280x720: gallery drawn after the key, wall"), ms);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // every figure as soon as it is measured, even into a pipe
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Korvanel.scr beside the toolkit's floor, measured from outside."));
    parser.addHelpOption();
    const QCommandLineOption saverOption(QStringLiteral("saver"), QStringLiteral("Korvanel.scr to measure."),
                                         QStringLiteral("path"), QStringLiteral(KORVANEL_SCR));
    const QCommandLineOption floorOption(QStringLiteral("floor"), QStringLiteral("The floor program."),
                                         QStringLiteral("path"), QStringLiteral(BENCH_FLOOR));
    const QCommandLineOption episodesOption(QStringLiteral("episodes"), QStringLiteral("The episodes program."),
                                            QStringLiteral("path"), QStringLiteral(BENCH_EPISODES));
    const QCommandLineOption startOption(QStringLiteral("start-only"),
                                         QStringLiteral("Only the start-up to the first frame, /p and /s (a minute)."));
    parser.addOptions({saverOption, floorOption, episodesOption, startOption});
    parser.process(app);
    const bool startOnly = parser.isSet(startOption);
    for (const QCommandLineOption &option : {saverOption, floorOption, episodesOption}) {
        if (!QFileInfo(parser.value(option)).isExecutable()) {
            std::fprintf(stderr, "bench_startup: %s is not a program\n", qPrintable(parser.value(option)));
            return 2;
        }
    }
    const Program programs[2] = {{Korvanel, parser.value(saverOption)}, {Floor, parser.value(floorOption)}};

    QTemporaryDir work;
    workDir = work.path();

    std::printf("Korvanel: %s\nfloor:    %s (an empty 4-sample QOpenGLWidget, cleared every 40 ms)\n",
                qPrintable(programs[Korvanel].path), qPrintable(programs[Floor].path));
    std::printf("Xvfb with openbox, Mesa software OpenGL, %d processors. Processor time and memory from "
                "/proc/<pid>/ of each program; %%core is processor time per wall time.\n",
                QThread::idealThreadCount());
    std::printf("First frame: the pixels are polled every %d ms from outside, on a screen and a preview host in "
                "a grey-blue that neither program draws. The first frame is the first look with three quarters "
                "of the pixels changed: Korvanel's first frame is black (its intro fades in from black), the "
                "floor's dark grey. Full screen, 'splash' is Korvanel's first changed pixel of any kind: the "
                "splash logo, or the first frame when the saver's window covered the splash before it was "
                "seen.\n\n",
                pollInterval);
    declareRows();
    QElapsedTimer total;
    total.start();

    {
        Screen x(QSize(1280, 720));
        if (!x.ok()) {
            std::printf("no X server could be started\n");
            return 1;
        }
        startupFigures(x, programs, true);
        if (!startOnly) {
            for (const Program &program : programs)
                hiddenFigures(x, program);
            dialogFigures(x, programs[Korvanel]);
            for (const Program &program : programs)
                runningFigures(x, program, true);
        }
    }
    {
        Screen x(QSize(1920, 1080));
        if (x.ok()) {
            startupFigures(x, programs, false);
            if (!startOnly) {
                for (const Program &program : programs)
                    runningFigures(x, program, false);
                episodeFigures(x, parser.value(episodesOption));
            }
        }
    }
    if (!startOnly) {
        Screen x(QSize(3840, 2160));
        if (x.ok()) {
            for (const Program &program : programs)
                runningFigures(x, program, false);
        }
    }

    printTable();
    std::printf("\nwhole run %.0f s\n", double(total.elapsed()) / 1000.0);
    if (incomplete) {
        work.setAutoRemove(false);
        std::printf("some figures are missing; the programs' output is kept in %s\n", qPrintable(workDir));
    }
    return incomplete ? 1 : 0;
}
